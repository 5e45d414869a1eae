// AssetIds: the ids of the game's built-in assets, one enumeration per kind. The catalogue
// (AssetCatalogue) maps each name that content code uses to one of these; the renderer, the
// texture prefetch and the tests take the ids. The order is the catalogue's row order.
#pragma once

namespace pb {

enum class AssetKind { Texture, Sprite, Clip };

// Procedural texture images, made on the CPU by TextureSynth.
enum class TextureId {
    White,
    Bay,
    Chevrons,
    Arrows,
    Parking,
    Road,
    Asphalt,
    Grass,
    Checker,
    Concrete,
    Stripes,
    BayDashed,
    BayHatch,
    BayFill,
    Entrance,
    Water,
    Count
};

// UI icons, drawn by the UI renderer's icon routines.
enum class SpriteId {
    Star,
    Arrow,
    Play,
    Pause,
    Check,
    Cross,
    Close,
    Coin,
    Lock,
    Marker,
    Car,
    Home,
    Settings,
    Gear,
    Left,
    Right,
    User,
    Heart,
    Apps,
    Shield,
    Wheel,
    Paint,
    SteeringWheel,
    Camera,
    Count
};

// Sound clips, synthesised by ClipSynth.
enum class ClipId { Click, Confirm, Stars, Engine, MusicMenu, MusicDriving, Thud, Count };

} // namespace pb
