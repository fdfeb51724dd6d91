#pragma once
// ---------------------------------------------------------------------------
// MenuInterfaceBuilder: builds the game's whole interface — the screen
// canvas with its scaler, the sprite manager, every panel wired to the next,
// and the menu director over them — so the start-up only places one object.
//
// Panels lie on the canvas from bottom to top: the HUD, the main menu (with
// the level selector, the garage and the settings on it), the result screen, the
// game-over screen, the tutorial overlay, the notices, the pause panel and,
// over everything, the screen fade. The pause is a modal page: it lies over
// every overlay of the match (the tutorial's blocker, hand and speech
// bubble, the notices), so it can always be seen and pressed. Everything is laid out on a
// 1080 x 1920 reference; the canvas matches height on screens of normal
// proportions (16:9 phones, tablets) and width on taller ones (up to 20:9
// and beyond), so the reference width always fits across and the extra room
// goes to the middle of the screen. Bands at the top and bottom keep clear
// of notches. A focus navigator on the canvas makes every page usable from
// the keyboard. The director is created last, once every panel exists, and
// shows the main menu.
// ---------------------------------------------------------------------------
#include "ui/UiForward.h"

class AtlasManager;

namespace Scrumble::Game::UI {

class FocusNavigator;
class MenuDirector;
class PanelCinematic;
class PanelFade;
class PanelGame;
class PanelGameOver;
class PanelGarage;
class PanelLevelSelector;
class PanelMenu;
class PanelNotifications;
class PanelPause;
class PanelSettings;
class PanelTutorial;
class UiFactory;

// What BuildMenuInterface made, for the start-up and for tests.
struct MenuInterface {
    Engine::Canvas* canvas = nullptr;
    Engine::CanvasScaler* scaler = nullptr;
    AtlasManager* atlasManager = nullptr;
    MenuDirector* director = nullptr;
    PanelMenu* menu = nullptr;
    PanelLevelSelector* levelSelector = nullptr;
    PanelSettings* settings = nullptr;
    PanelGarage* garage = nullptr;
    PanelGame* game = nullptr;
    PanelPause* pause = nullptr;
    PanelCinematic* cinematic = nullptr;
    PanelGameOver* gameOver = nullptr;
    PanelTutorial* tutorial = nullptr;
    PanelNotifications* notifications = nullptr;
    PanelFade* fade = nullptr;
    FocusNavigator* focus = nullptr;
};

class MenuInterfaceBuilder {
public:
    MenuInterfaceBuilder() = delete;

    // The whole interface under `parent` (the scene root when null); the main menu is shown.
    static MenuInterface Build(Engine::Transform* parent);

    // One builder per screen, each under the canvas's transform.
    static PanelGame* BuildHud(const UiFactory& ui, Engine::Transform* canvas);
    static PanelPause* BuildPause(const UiFactory& ui, Engine::Transform* canvas);
    static PanelMenu* BuildMenu(const UiFactory& ui, Engine::Transform* canvas, MenuInterface& out);
    // The garage page of the main menu.
    static PanelGarage* BuildGarage(const UiFactory& ui, Engine::Transform* menu);
    static PanelCinematic* BuildCinematic(const UiFactory& ui, Engine::Transform* canvas);
    static PanelGameOver* BuildGameOver(const UiFactory& ui, Engine::Transform* canvas);
    static PanelTutorial* BuildTutorial(const UiFactory& ui, Engine::Transform* canvas);
    static PanelNotifications* BuildNotifications(const UiFactory& ui, Engine::Transform* canvas);
    static PanelFade* BuildFade(const UiFactory& ui, Engine::Transform* canvas);
    // The keyboard focus over every page, once the pages exist.
    static FocusNavigator* BuildFocus(const UiFactory& ui, const MenuInterface& out);
};

// The start-up's entry: MenuInterfaceBuilder::Build.
MenuInterface BuildMenuInterface(Engine::Transform* parent);

} // namespace Scrumble::Game::UI
