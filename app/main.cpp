// wVarnolet: start-up. The order matters: the first window created becomes the main window,
// and the login dialog and the import window refer, when created, to the connection module.

#include "ApplicationTitle.h"
#include "ProgramSettings.h"
#include "u_dmCon.h"
#include "u_fMenuVarnolet.h"
#include "u_fVarnolet.h"
#include "u_frmLogin.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  wv::SetApplicationTitle(
      wv::ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString()));
  QApplication::setApplicationName(QString::fromStdString(wv::ApplicationTitle()));
  wv::InstallProgramSettings();
  // The program ends when the main window closes, not when the last window does.
  QApplication::setQuitOnLastWindowClosed(false);

  wv::TfMenuVarnolet fMenuVarnolet;
  wv::TdmCon dmCon;
  wv::TfrmLogin frmLogin(dmCon, &fMenuVarnolet);
  wv::TfVarnolet fVarnolet(dmCon);
  fMenuVarnolet.SetCollaborators(&dmCon, &frmLogin, &fVarnolet);

  fMenuVarnolet.show();
  return QApplication::exec();
}
