/*
 * Checks the life of the desktop IO system against SDL's real state: the constructor builds
 * renderer, input controller and resource manager, and only initialize() opens the window and
 * passes its surface to the renderer. The getters hand out the same objects each time and set
 * their ioSystem back to the system asked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "KROWBIOSDLSystem.h"
#include "KROWBRaycasterRenderer.h"
#include "KROWBSDLInputController.h"

TEST(KROWBIOSDLSystem, ConstructionCreatesItsPartsButOpensNoWindow) {
    // SDL's state belongs to the process, so what an earlier test started is shut down first;
    // otherwise the 0 below would say nothing about the constructor.
    SDL_Quit();
    KROWBIOSDLSystem system;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(system.canvas, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KROWBRaycasterRenderer>(system.renderer), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KROWBSDLInputController>(system.inputController), nullptr);
    EXPECT_NE(system.getResourcesManager(), nullptr);
}

TEST(KROWBIOSDLSystem, InitializeOpensOneCaptionedWindowWithoutPointerAndHandsItToTheRenderer) {
    KROWBIOSDLSystem system;
    system.initialize();
    ASSERT_NE(system.canvas, nullptr);
    EXPECT_EQ(system.canvas, SDL_GetVideoSurface());
    EXPECT_EQ(system.canvas->w, 800);
    EXPECT_EQ(system.canvas->h, 600);
    EXPECT_EQ(system.canvas->format->BitsPerPixel, 32);
    EXPECT_EQ(system.canvas->format->Rmask, 0x00FF0000u);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Korvel Game Toolkit Raycaster Mode");
    EXPECT_EQ(icon, nullptr);
    // SDL_QUERY reads the pointer's state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    auto renderer = std::dynamic_pointer_cast<KROWBRaycasterRenderer>(system.renderer);
    EXPECT_EQ(renderer->canvas, system.canvas);
}

TEST(KROWBIOSDLSystem, HandsOutTheSameRendererAndInputPointedBackAtItself) {
    KROWBIOSDLSystem system;
    KROWBIOSDLSystem other;
    // Both parts get a wrong owner first, so the checks fail unless the getters write the pointer.
    system.renderer->ioSystem = &other;
    system.inputController->ioSystem = &other;
    auto renderer = system.getRenderer();
    EXPECT_EQ(renderer, system.renderer);
    EXPECT_EQ(renderer->ioSystem, &system);
    auto input = system.getInputController();
    EXPECT_EQ(input, system.inputController);
    EXPECT_EQ(input->ioSystem, &system);
    EXPECT_EQ(system.getRenderer(), renderer);
    EXPECT_EQ(system.getInputController(), input);
}
