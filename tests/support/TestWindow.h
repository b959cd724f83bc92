#pragma once

#include "shell/BackgroundChoice.h"
#include "shell/DialogRunner.h"
#include "shell/GameSession.h"
#include "shell/MainFormCommands.h"
#include "shell/MainFormTranslation.h"
#include "shell/MainMenu.h"
#include "shell/PanelLabels.h"
#include "shell/ProgramServices.h"
#include "shell/ShadowLabel.h"
#include "shell/TMainForm.h"
#include "shell/WellScreen.h"
#include "shell/WindowEffects.h"
#include "SessionAccess.h"

#include <memory>

namespace brikkon::testing {

// The window with its controls and helpers open to a test's look.
class TestMainForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    using TMainForm::Commands;
    using TMainForm::Dialogs;
    using TMainForm::Effects;
    using TMainForm::Images;
    using TMainForm::MenuItems;
    using TMainForm::Picture;
    using TMainForm::ScorePanel;
    using TMainForm::Screen;
    using TMainForm::Translation;
};

// The program as its main builds it: the services first, then the window.
struct TestProgram {
    TestProgram(ServiceParts services, WindowParts window)
        : Services(std::move(services))
        , Window(Services, std::move(window))
    {
    }

    ProgramServices Services;
    TestMainForm Window;
};

}  // namespace brikkon::testing
