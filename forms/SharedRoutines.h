#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

// The application module's shared routines that the windows call. The windows sit below that
// module, so it hands them in at start-up (tests hand in recording ones).
struct SharedRoutines {
  // Shows the unexpected-error report for the current error.
  std::function<void()> ShowErrorReport;
  // Fills and shows the version-information dialog; returns when it is closed.
  std::function<void(const QString& createDate, const QString& updateDate,
                     const QString& versionUpSummary, const QPixmap& picture,
                     const QString& description)>
      ShowVersionInfo;
};

void InstallSharedRoutines(SharedRoutines routines);
const SharedRoutines& Routines();

// Calls the installed ShowErrorReport, if any.
void CallShowErrorReport();
