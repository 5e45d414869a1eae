# The browser build (Emscripten): the libraries come from the prefix scripts/web-deps.sh builds
# from Debian's sources, the header-only ones from the host's Debian packages, and the targets
# get the names the desktop build's find modules give them, so src/ links the same way.
set(PARKBAY_WEB_DEPS "${PROJECT_BINARY_DIR}/deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed SDL2, Bullet, FreeType and SQLite")
if(NOT EXISTS "${PARKBAY_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "No web libraries in ${PARKBAY_WEB_DEPS}: run scripts/web-deps.sh first")
endif()
# The game reports bad profiles, content and drivers with exceptions: keep them on, as
# WebAssembly's own exceptions (every current browser has them). JavaScript-emulated ones send
# each call that may throw past a C++ destructor through a JavaScript trampoline: they cost the
# start-up about 0.2 s on SwiftShader (the content files alone 100 ms) and the .wasm 218 KB.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Optimise for size: a phone downloads and compiles the whole module before the first frame,
# and -Os keeps it about a third smaller than -O3 at no cost the frame rate shows; -Oz takes
# another 57 KB off the .wasm, and link-time optimisation of the game's own code 123 KB more.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)
list(APPEND CMAKE_FIND_ROOT_PATH "${PARKBAY_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${PARKBAY_WEB_DEPS}")

# Header-only libraries of the host (GLM, nlohmann-json, stb) without the rest of /usr/include,
# whose C library headers are not Emscripten's.
set(host_headers "${PROJECT_BINARY_DIR}/host-headers")
foreach(dir glm nlohmann stb)
    if(NOT EXISTS "/usr/include/${dir}")
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
    endif()
    file(MAKE_DIRECTORY "${host_headers}")
    file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${host_headers}")

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 INTERFACE "${PARKBAY_WEB_DEPS}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${PARKBAY_WEB_DEPS}/lib/libSDL2.a")

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE "${PARKBAY_WEB_DEPS}/include/bullet")
foreach(lib BulletDynamics BulletCollision LinearMath)
    target_link_libraries(PkgConfig::BULLET INTERFACE "${PARKBAY_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

add_library(Freetype::Freetype INTERFACE IMPORTED)
target_include_directories(Freetype::Freetype INTERFACE "${PARKBAY_WEB_DEPS}/include/freetype2")
target_link_libraries(Freetype::Freetype INTERFACE "${PARKBAY_WEB_DEPS}/lib/libfreetype.a")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${PARKBAY_WEB_DEPS}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${PARKBAY_WEB_DEPS}/lib/libsqlite3.a")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
# WebGL 2 comes with Emscripten; there is no libepoxy to load the functions.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
# Emscripten's OpenAL is a JavaScript library over Web Audio.
set(OPENAL_LIBRARY openal)
set(OPENAL_INCLUDE_DIR "")

# stb's PNG writer, compiled here (the desktop links Debian's libstb).
file(WRITE "${PROJECT_BINARY_DIR}/stb_image_write.c"
    "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(stb STATIC "${PROJECT_BINARY_DIR}/stb_image_write.c")
