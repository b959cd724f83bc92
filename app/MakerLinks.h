#pragma once

#include <QLatin1String>

namespace brikkon::MakerLinks {

// Every web and mail address of the maker, in one place. The hosts are
// reserved example domains until the project has its own.
inline constexpr QLatin1String HomePage{"https://www.quillmark.example/bk/"};
inline constexpr QLatin1String DownloadPage{"https://www.quillmark.example/bk/"};
inline constexpr QLatin1String SkinsPage{"https://www.quillmark.example/skins"};
inline constexpr QLatin1String ProductsPage{"https://www.quillmark.example/index.php?id=products"};
inline constexpr QLatin1String LanguagesPage{"https://www.quillmark.example/bk/languages"};
inline constexpr QLatin1String OutsideGamesSite{"https://www.blockgames.example/"};

// Shown bare in the About box, which adds the subject when it is clicked.
inline constexpr QLatin1String SupportEmail{"support@quillmark.example"};
inline constexpr QLatin1String FeedbackMail{"mailto:feedback@quillmark.example?subject=Feedback"};
inline constexpr QLatin1String BugReportMail{"mailto:bugs@quillmark.example?subject=Bug(Brikkon_v4.0)"};

// The web server of the highscore and version scripts.
inline constexpr QLatin1String ServerHost{"www.quillmark.example"};

}  // namespace brikkon::MakerLinks
