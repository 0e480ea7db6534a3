#pragma once

namespace world {

/// The object layers the run uses for physics queries, by number and by name.
struct GameLayers {
    static constexpr int Ground = 8;
    static constexpr int Player = 9;
    static constexpr int Enemies = 10;
    static constexpr int Pickups = 11;
    static constexpr int Projectiles = 12;

    /// Names the layers ("Ground", "Player", "Enemies", "Pickups", "Projectiles") unless a layer of
    /// that name exists already; safe to call for every run.
    static void Register();
};

}  // namespace world
