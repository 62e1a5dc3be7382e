/*
 * Lets a script drive panels, popups, the loading overlay and the curtain. A command is a free
 * function that checks its arguments, finds what it needs in the project container and answers
 * Done, Failed with call.error set, or Continue to be called again with call.frame advanced. The
 * show, hide and set commands start their work and finish at once; the wait commands and
 * hide-loading poll until their condition holds or the frame limit is reached.
 * RegisterFrameworkScriptCommands ties the functions to the container and adds the checks of
 * script words.
 */
#include "framework/ui/ScriptCommands.h"

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "framework/loading/CoreLoader.h"
#include "framework/ui/CoreUIConfig.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/loading/LoadingPanel.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "framework/ui/popups/ConfirmPopupPanel.h"
#include "framework/ui/popups/DialoguePopupPanel.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "framework/ui/transition/TransactPanel.h"
#include "framework/ui/transition/TransactPanelExtension.h"

namespace Korvo::Core {

namespace {

using engine::ScriptCall;
using engine::ScriptStep;
using Korvo::Core::UI::UIManager;
using Korvo::TransactScreen::UI::Panels::TransactPanel;

// Frames a wait gives up after unless the script says otherwise (10 s at 60 frames a second).
constexpr int kDefaultWaitFrames = 600;

// Lets a command set its error text and return the failure in one statement.
ScriptStep Fail(ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return ScriptStep::Failed;
}

// Null when no manager is bound. UIInstaller binds it as a single made on first use, so this call
// may be what creates it.
UIManager* FindUIManager(engine::Container& project) { return project.TryResolve<UIManager>(); }

// The panel manager and the GUID of the class named by args[0]; false (with the error set) when either is missing.
bool ResolvePanel(engine::Container& project, ScriptCall& call, UIManager*& manager, std::string& guid) {
    manager = FindUIManager(project);
    if (!manager) {
        call.error = "no panel manager is bound in the project container";
        return false;
    }
    // The name must match a key of the manager's table exactly. args[0] is read without a size
    // test, so callers check the argument count first.
    const auto& table = manager->PanelGuids();
    auto it = table.find(call.args[0]);
    if (it == table.end()) {
        call.error = "the panel table has no class '" + call.args[0] + "'";
        return false;
    }
    guid = it->second;
    return true;
}

// Reads the optional MAX_FRAMES at args[index]; false when it is there but not a number.
bool MaxFrames(const ScriptCall& call, std::size_t index, int& out) {
    // The default is set first, so an absent argument leaves 600. The size test then
    // short-circuits and keeps args[index] from being read past the end.
    out = kDefaultWaitFrames;
    return call.args.size() <= index || engine::ParseInt(call.args[index], out);
}

// Matches without regard to case, so "ok" and "OK" both give Ok. An unknown word gives false and
// leaves `out` as it was.
bool ParseButtonType(const std::string& text, UiMessageBoardButtonType& out) {
    static const std::pair<const char*, UiMessageBoardButtonType> kTypes[] = {
        {"None", UiMessageBoardButtonType::None},       {"Ok", UiMessageBoardButtonType::Ok},
        {"No", UiMessageBoardButtonType::No},           {"Confirm", UiMessageBoardButtonType::Confirm},
        {"Exit", UiMessageBoardButtonType::Exit}};
    for (const auto& [name, type] : kTypes)
        if (engine::EqualsIgnoreCase(text, name)) {
            out = type;
            return true;
        }
    return false;
}

// show-panel CLASS
ScriptStep ShowPanel(engine::Container& project, ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "show-panel takes a panel class full name");
    UIManager* manager = nullptr;
    std::string guid;
    if (!ResolvePanel(project, call, manager, guid)) return ScriptStep::Failed;
    // Done says that the show was requested; the panel may still be on its way, which wait-panel
    // waits out.
    manager->ShowPanel(guid);
    return ScriptStep::Done;
}

// hide-panel CLASS
ScriptStep HidePanel(engine::Container& project, ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "hide-panel takes a panel class full name");
    UIManager* manager = nullptr;
    std::string guid;
    if (!ResolvePanel(project, call, manager, guid)) return ScriptStep::Failed;
    // The hide is started and not waited for; wait-no-panel does that. A class with no registered
    // panel still counts as Done.
    manager->HidePanel(guid);
    return ScriptStep::Done;
}

// wait-panel CLASS [MAX_FRAMES]
ScriptStep WaitPanel(engine::Container& project, ScriptCall& call) {
    // Arguments, manager and GUID are worked out again on each call, so the wait keeps no state of
    // its own between frames.
    int maxFrames = 0;
    if (call.args.empty() || call.args.size() > 2 || !MaxFrames(call, 1, maxFrames))
        return Fail(call, "wait-panel takes CLASS [MAX_FRAMES]");
    UIManager* manager = nullptr;
    std::string guid;
    if (!ResolvePanel(project, call, manager, guid)) return ScriptStep::Failed;
    // A registry entry is not enough: the panel must also be in state Show.
    if (manager->IsShow(guid)) return ScriptStep::Done;
    // The condition is tested before the limit, so a panel that appears on the last frame still
    // counts. With MAX_FRAMES 0 there is one test, at frame 0, and then the failure.
    if (call.frame >= maxFrames)
        return Fail(call, engine::Format("the panel '{0}' was not shown within {1} frames", call.args[0], maxFrames));
    return ScriptStep::Continue;
}

// wait-no-panel CLASS [MAX_FRAMES]
ScriptStep WaitNoPanel(engine::Container& project, ScriptCall& call) {
    int maxFrames = 0;
    if (call.args.empty() || call.args.size() > 2 || !MaxFrames(call, 1, maxFrames))
        return Fail(call, "wait-no-panel takes CLASS [MAX_FRAMES]");
    UIManager* manager = nullptr;
    std::string guid;
    if (!ResolvePanel(project, call, manager, guid)) return ScriptStep::Failed;
    // Waits for the registry entry to go, not just for the panel to leave the Show state: a hiding
    // panel stays registered until its unload. This is therefore not the plain opposite of
    // wait-panel.
    if (!manager->TryGetPanel(guid)) return ScriptStep::Done;
    if (call.frame >= maxFrames)
        return Fail(call, engine::Format("the panel '{0}' was still there after {1} frames", call.args[0], maxFrames));
    return ScriptStep::Continue;
}

// show-popup KIND MESSAGE [BUTTON [BUTTON]]
ScriptStep ShowPopup(engine::Container& project, ScriptCall& call) {
    static const char* kUsage =
        "show-popup takes confirm MESSAGE [BUTTON], dialogue MESSAGE [CONFIRM [DECLINE]] or notification MESSAGE";
    if (call.args.size() < 2) return Fail(call, kUsage);
    const std::string& kind = call.args[0];
    // Buttons the script leaves out stay None.
    UiMessageBoardButtonType types[2] = {UiMessageBoardButtonType::None, UiMessageBoardButtonType::None};
    // Counts the words past the kind and the message. For "dialogue Hi Ok No" args.size() is 4, so
    // two buttons are read, from args[2] and args[3]. The subtraction cannot wrap, because fewer
    // than two arguments have already returned.
    const std::size_t buttons = call.args.size() - 2;
    // An unknown kind is allowed 0 buttons here; given none, it passes this test and is refused by
    // the last branch below. Kinds are matched case-sensitively, unlike button names.
    const std::size_t allowed = kind == "confirm" ? 1 : kind == "dialogue" ? 2 : 0;
    if (buttons > allowed) return Fail(call, kUsage);
    for (std::size_t i = 0; i < buttons; ++i)
        if (!ParseButtonType(call.args[2 + i], types[i]))
            return Fail(call, "unknown popup button '" + call.args[2 + i] + "' (None, Ok, No, Confirm or Exit)");
    UIManager* manager = FindUIManager(project);
    if (!manager) return Fail(call, "no panel manager is bound in the project container");
    using namespace Korvo::Modules::Core::UI::MessageBoards;
    if (kind == "confirm") {
        auto data = std::make_shared<ConfirmPopupPanelData>();
        data->Message = call.args[1];
        data->Button = UiMessageBoardButton(types[0]);
        manager->ShowPanel<ConfirmPopupPanel>(data);
    } else if (kind == "dialogue") {
        auto data = std::make_shared<DialoguePopupPanelData>();
        data->Message = call.args[1];
        data->ConfirmButton = UiMessageBoardButton(types[0]);
        data->DeclineButton = UiMessageBoardButton(types[1]);
        manager->ShowPanel<DialoguePopupPanel>(data);
    } else if (kind == "notification") {
        // Takes the UI config, whose NotificationLifeTimeSeconds says how long the popup stays, in
        // place of a button.
        auto data = std::make_shared<NotificationPopupPanelData>(project.TryResolve<Korvo::Core::UI::CoreUIConfig>());
        data->Message = call.args[1];
        manager->ShowPanel<NotificationPopupPanel>(data);
    } else {
        return Fail(call, kUsage);
    }
    return ScriptStep::Done;
}

// hide-loading [MAX_FRAMES]
ScriptStep HideLoading(engine::Container& project, ScriptCall& call) {
    int maxFrames = 0;
    if (call.args.size() > 1 || !MaxFrames(call, 0, maxFrames)) return Fail(call, "hide-loading takes [MAX_FRAMES]");
    // The request is made once, on frame 0; later calls look at the flag alone. Without this test
    // another wait would be added to the awaiter on each frame.
    if (call.frame == 0) {
        auto* awaiter = project.TryResolve<::Modules::Core::UI::UILoadingAwaiter>();
        UIManager* manager = FindUIManager(project);
        if (!awaiter || !manager) return Fail(call, "no loading awaiter or panel manager is bound in the project container");
        // The flag is shared between call.state and the callback, so it stays valid for whichever
        // lives longer: the callback may run after the script has given up.
        auto released = std::make_shared<bool>(false);
        call.state = released;
        // A handle and not a pointer, since the manager may be gone when the awaiter calls back.
        // The flag is then still set, but nothing is hidden.
        engine::Handle<UIManager> ui(manager);
        awaiter->Wait([released, ui] {
            *released = true;
            if (UIManager* m = ui.Get()) m->HidePanel<Dizo::UI::MessageBoards::LoadingPanel>();
        });
    }
    // If the awaiter calls back inside Wait, the command is Done on frame 0 already. The cast
    // relies on call.state holding the bool stored there on that frame.
    if (*static_cast<bool*>(call.state.get())) return ScriptStep::Done;
    // Giving up does not withdraw the request: a callback that comes later still hides the
    // overlay.
    if (call.frame >= maxFrames)
        return Fail(call, engine::Format("the loading overlay could not hide within {0} frames", maxFrames));
    return ScriptStep::Continue;
}

// set-curtain open|close
ScriptStep SetCurtain(engine::Container& project, ScriptCall& call) {
    if (call.args.size() != 1 || (call.args[0] != "open" && call.args[0] != "close"))
        return Fail(call, "set-curtain takes open or close");
    UIManager* manager = FindUIManager(project);
    if (!manager) return Fail(call, "no panel manager is bound in the project container");
    // Starts the change and does not wait for its animation, which is what wait-curtain is for.
    // The words differ: "close" here, "closed" there.
    Korvo::TransactScreen::UI::Panels::TransactPanelExtension::SetTransactPanelOpen(*manager, call.args[0] == "open");
    return ScriptStep::Done;
}

// wait-curtain open|closed [MAX_FRAMES]
ScriptStep WaitCurtain(engine::Container& project, ScriptCall& call) {
    int maxFrames = 0;
    if (call.args.empty() || call.args.size() > 2 || (call.args[0] != "open" && call.args[0] != "closed") ||
        !MaxFrames(call, 1, maxFrames))
        return Fail(call, "wait-curtain takes open or closed, then [MAX_FRAMES]");
    UIManager* manager = FindUIManager(project);
    if (!manager) return Fail(call, "no panel manager is bound in the project container");
    const bool wantOpen = call.args[0] == "open";
    // Both flags have to fit: "open" needs IsOpen true and IsShow false, "closed" needs IsOpen
    // false and IsShow true. A curtain that is open but still shown thus keeps the command
    // waiting, and so does having no curtain registered.
    if (TransactPanel* curtain = manager->TryGetPanel<TransactPanel>())
        if (curtain->IsOpen() == wantOpen && curtain->IsShow() == !wantOpen) return ScriptStep::Done;
    if (call.frame >= maxFrames)
        return Fail(call, engine::Format("the curtain was not {0} within {1} frames", call.args[0], maxFrames));
    return ScriptStep::Continue;
}

// wait-loaded [MAX_FRAMES]: waits until start-up has hidden the loading screen.
ScriptStep WaitLoaded(engine::Container& project, ScriptCall& call) {
    int maxFrames = 0;
    if (call.args.size() > 1 || !MaxFrames(call, 0, maxFrames)) return Fail(call, "wait-loaded takes [MAX_FRAMES]");
    using Korvo::Modules::Core::Loading::CoreLoader;
    // A missing loader counts as not loaded yet, so the command may be used before the loader
    // exists.
    if (CoreLoader* loader = CoreLoader::Instance(); loader && loader->IsLoadingHidden()) return ScriptStep::Done;
    if (call.frame >= maxFrames)
        return Fail(call, engine::Format("the loading screen was not hidden within {0} frames", maxFrames));
    return ScriptStep::Continue;
}

}  // namespace

void RegisterFrameworkScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    // Adapts a command function to the one-argument form the runner takes. The inner lambda stores
    // the container's address and the function pointer by value, so it does not depend on the
    // locals of this function after it returns.
    auto with = [&project](ScriptStep (*command)(engine::Container&, ScriptCall&)) {
        return [project = &project, command](ScriptCall& call) { return command(*project, call); };
    };
    runner.RegisterCommand("show-panel", {"CLASS", "shows the panel of that class (its full name) without data"},
                           with(ShowPanel));
    runner.RegisterCommand("hide-panel", {"CLASS", "hides the panel of that class"}, with(HidePanel));
    runner.RegisterCommand("wait-panel",
                           {"CLASS [MAX_FRAMES]", "waits until the panel of that class is registered and shown"},
                           with(WaitPanel));
    runner.RegisterCommand("wait-no-panel", {"CLASS [MAX_FRAMES]", "waits until no panel of that class is registered"},
                           with(WaitNoPanel));
    runner.RegisterCommand("show-popup",
                           {"confirm|dialogue|notification MESSAGE [BUTTON [BUTTON]]",
                            "shows a popup: confirm takes one button, dialogue a confirm and a decline one, "
                            "notification none (None, Ok, No, Confirm or Exit)"},
                           with(ShowPopup));
    runner.RegisterCommand("hide-loading", {"[MAX_FRAMES]", "waits until the loading overlay may hide, then hides it"},
                           with(HideLoading));
    runner.RegisterCommand("set-curtain",
                           {"open|close", "opens or closes the transition curtain (showing it when needed)"},
                           with(SetCurtain));
    runner.RegisterCommand("wait-curtain",
                           {"open|closed [MAX_FRAMES]", "waits until the curtain's open or close animation has ended"},
                           with(WaitCurtain));
    runner.RegisterCommand("wait-loaded", {"[MAX_FRAMES]", "waits until start-up has hidden the loading screen"},
                           with(WaitLoaded));
    // Tests the button count against the kind from the words alone, without showing a popup.
    // "confirm Hi Ok No" has 4 words, which leaves 2 buttons, and is refused. The limit of two for
    // a dialogue is not tested here; ShowPopup enforces it when it runs.
    runner.CheckWith("show-popup", [](const std::vector<std::string>& words) {
        const std::size_t buttons = words.size() - 2;  // past the kind and the message
        if (words[0] == "confirm" && buttons > 1) return std::string("confirm takes one button at most");
        if (words[0] == "notification" && buttons > 0) return std::string("notification takes no button");
        return std::string();
    });
    // Uses the same parser as show-popup, so a word accepted here is accepted there too. The
    // parsed type itself is dropped.
    runner.DefineValue("BUTTON", "a popup button (None, Ok, No, Confirm or Exit)", [](const std::string& word) {
        UiMessageBoardButtonType type = UiMessageBoardButtonType::None;
        return ParseButtonType(word, type);
    });
}

}  // namespace Korvo::Core
