// The pixel density SDL sizes the canvas by, at start and on every resize: the page's setting
// (Module.parkbayDensity, at most 2 by default) instead of the screen's full devicePixelRatio.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    if (typeof Module["parkbayDensity"] == "function") return Module["parkbayDensity"]();
    return (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
  }
});
