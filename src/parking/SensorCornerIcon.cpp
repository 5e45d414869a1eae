/*
 * Each frame decides whether the level calls for the icon, shows or hides the drawing to match,
 * and repaints the four dots from the shared sensor flags. It only reads those flags.
 */
#include "parking/SensorCornerIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/WiringCheck.h"
#include "engine/ui/UiImage.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelLayout.h"
#include "gameplay/SensorCorners.h"

namespace pb {

bool SensorCornerIcon::wanted(const GamePlayManager* gm) {
    const LevelLayout* layout = gm ? gm->levelLayout() : nullptr;
    return layout && (layout->bay || layout->pickAndDrop()) && gm->playerCar;
}

bool SensorCornerIcon::showsInside(std::size_t corner) const {
    const Dot& d = dots.at(corner);
    return d.mark && d.mark->sprite == kInsideMark;
}

void SensorCornerIcon::onStart() {
    bool dotsWired = true;
    for (const Dot& d : dots)
        dotsWired = dotsWired && d.dot && d.hole && d.mark;
    WiringCheck(engine(), "SensorCornerIcon")
        .require("picture", picture)
        .requireThat("dots", dotsWired);
}

void SensorCornerIcon::paint(Dot& d, bool inside) {
    if (!d.dot || !d.hole || !d.mark)
        return;
    d.dot->color = inside ? kInside : kOutside;
    // The hole is shown exactly when the corner is outside, so equal values mean it is in the
    // wrong state; setActive is called only then.
    if (d.hole->gameObject().activeSelf() == inside)
        d.hole->gameObject().setActive(!inside);
    d.mark->sprite = inside ? kInsideMark : kOutsideMark;
    d.mark->color = inside ? kMarkOnDot : kOutside;
}

void SensorCornerIcon::onFrame() {
    const GamePlayManager* gm = GamePlayManager::instance.get();
    const bool show = wanted(gm);
    if (picture && picture->activeSelf() != show)
        picture->setActive(show);
    // Also guards the use of gm below, since wanted() is false for a null manager.
    if (!show)
        return;
    // Dot k takes the flag of table entry k, so both must keep the same order.
    for (std::size_t k = 0; k < dots.size(); ++k)
        paint(dots[k], gm->*kSensorCorners[k].flag);
}

} // namespace pb
