// The texts of the game's four states.
#pragma once

// The game's states. Each controller carries its state's text as its
// instance identifier, and the game controller tells by that text which state
// has finished.
inline constexpr const char* KRHLStateCreditsImages = "Credits Images State";
inline constexpr const char* KRHLStateMainGameMenu = "Main Game Menu State";
inline constexpr const char* KRHLStateInGame = "In Game State";
inline constexpr const char* KRHLStateGameOver = "Game Over State";
inline constexpr const char* KRHLStateSettings = "Settings State";
