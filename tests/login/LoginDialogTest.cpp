/*
 * Tests the login dialog against a company database from the fixture, capturing error boxes
 * through the dialog hooks and keeping the remembered login in a file at the fixture's path. The
 * tests cover layout, tab order and password echo; a login started from the main menu that fails
 * and then succeeds; the company and user kept after a failed attempt; a damaged remembered file;
 * and a company database that needs an upgrade. SetUp installs the hooks after the fixture's own
 * SetUp, and TearDown puts back the hooks they replaced.
 */
#include "Dialogs.h"
#include "LoginFixture.h"
#include "u_fMenuVarnolet.h"
#include "u_frmLogin.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using wv::test::LoginFixture;

// Each dialog remembers the login in the test's own folder: the user's roaming folder is
// the system's to say (on Windows no variable moves it), and tests must not touch it.
class LoginDialogTest : public LoginFixture {
protected:
  // Error box texts in the order they appeared; tests compare its size to show that no new error
  // came after a step.
  std::vector<std::string> Errors;
  // The hooks that were in place before SetUp, restored in TearDown so later tests do not inherit
  // this test's ErrorBox.
  wv::TDialogHooks Previous;

  void SetUp() override {
    LoginFixture::SetUp();
    // Only ErrorBox is set; the other hooks keep the defaults of a fresh TDialogHooks.
    wv::TDialogHooks hooks;
    hooks.ErrorBox = [this](const std::string&, const std::string& text) {
      Errors.push_back(text);
    };
    Previous = wv::SetDialogHooks(hooks);
  }
  void TearDown() override { wv::SetDialogHooks(Previous); }

  // Returns an empty array when the file cannot be opened, so the contains checks on a missing
  // file fail for the names and pass for the passwords.
  QByteArray RememberedFile() const {
    QFile file(QString::fromStdString(RememberedPath()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(LoginDialogTest, LayoutTabOrderAndPasswordEcho) {
  wv::TfrmLogin dialog(DmCon, RememberedPath());
  EXPECT_EQ(dialog.windowTitle(), "frmLogin");
  EXPECT_EQ(dialog.PasswordBox()->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.LoginButton()->isDefault());
  EXPECT_EQ(dialog.CompanyLabel()->text(), "Company");
  EXPECT_EQ(dialog.UserLabel()->text(), "UserName");
  EXPECT_EQ(dialog.PasswordLabel()->text(), "Password");
  // Under the fonts the test gets: every control inside the dialog, none over another, each
  // caption whole.
  const std::vector<QWidget*> controls = {
      dialog.CompanyLabel(),  dialog.CompanyBox(),  dialog.UserLabel(),  dialog.UserBox(),
      dialog.PasswordLabel(), dialog.PasswordBox(), dialog.LoginButton()};
  // Each pair is checked once, since j starts after i: seven controls give 21 pairs.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const QRect place = controls[i]->geometry();
    EXPECT_TRUE(dialog.rect().contains(place)) << controls[i]->objectName().toStdString();
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(place.intersects(controls[j]->geometry()))
          << controls[i]->objectName().toStdString() << " "
          << controls[j]->objectName().toStdString();
  }
  // A label narrower than its size hint would show its caption cut off.
  for (const QLabel* caption : {dialog.CompanyLabel(), dialog.UserLabel(), dialog.PasswordLabel()})
    EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(QApplication::focusWidget(), dialog.PasswordBox());
  // Each Tab goes to whichever widget holds focus, so this traces the chain password box, login
  // button, company box, user box.
  for (QWidget* next :
       {static_cast<QWidget*>(dialog.LoginButton()), static_cast<QWidget*>(dialog.CompanyBox()),
        static_cast<QWidget*>(dialog.UserBox())}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
}

TEST_F(LoginDialogTest, FromTheMainMenuTypeEnterAndSeeTheMenuChange) {
  wv::TfMenuVarnolet menu;
  wv::TfrmLogin dialog(DmCon, RememberedPath(), &menu);
  QWidget importWindow;
  // The import window is a bare widget, enough for the menu to switch panels without opening the
  // real import window.
  menu.SetCollaborators(&DmCon, &dialog, &importWindow);
  menu.show();
  QTest::mouseClick(menu.ButtonLogin(), Qt::LeftButton);
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.CompanyBox()->text(), "");
  QTest::keyClicks(dialog.CompanyBox(), "Acme");
  QTest::keyClicks(dialog.UserBox(), "ana");
  QTest::keyClicks(dialog.PasswordBox(), "wrong");
  // Return in the password box presses the default login button, checked to be default in the
  // layout test.
  QTest::keyClick(dialog.PasswordBox(), Qt::Key_Return);
  EXPECT_EQ(Errors, std::vector<std::string>{"User, Password eronate."});
  EXPECT_TRUE(dialog.isVisible());
  // A failed attempt keeps the password so the user can correct it; the successful attempt below
  // clears it.
  EXPECT_EQ(dialog.PasswordBox()->text(), "wrong");
  EXPECT_TRUE(menu.PanelLogin()->isVisible());

  dialog.PasswordBox()->clear();
  QTest::keyClicks(dialog.PasswordBox(), "secret");
  QTest::keyClick(dialog.PasswordBox(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.PasswordBox()->text(), "");
  EXPECT_FALSE(menu.PanelLogin()->isVisible());
  EXPECT_TRUE(menu.PanelMenu()->isVisible());
  EXPECT_EQ(menu.LabelDataBase()->text().toStdString(), Company.Name());
  EXPECT_EQ(menu.LabelUser()->text(), "User ana");

  // The file keeps the company and user as quoted strings, but neither the right nor the wrong
  // password.
  const QByteArray file = RememberedFile();
  EXPECT_TRUE(file.contains("\"Acme\""));
  EXPECT_TRUE(file.contains("\"ana\""));
  EXPECT_FALSE(file.contains("secret"));
  EXPECT_FALSE(file.contains("wrong"));
}

TEST_F(LoginDialogTest, RemembersCompanyAndUserOfAFailedAttemptAtTheNextStart) {
  {
    wv::TfrmLogin first(DmCon, RememberedPath());
    first.show();
    QTest::keyClicks(first.CompanyBox(), "Nobody");
    QTest::keyClicks(first.UserBox(), "ion");
    QTest::mouseClick(first.LoginButton(), Qt::LeftButton);
    EXPECT_EQ(Errors, std::vector<std::string>{"Companie inexistenta."});
  }
  // A fresh module shares nothing with the first dialog, so the second dialog's values can only
  // come from the file.
  wv::TdmCon freshModule;
  wv::TfrmLogin second(freshModule, RememberedPath());
  second.show();
  EXPECT_EQ(second.CompanyBox()->text(), "Nobody");
  EXPECT_EQ(second.UserBox()->text(), "ion");
  EXPECT_EQ(second.PasswordBox()->text(), "");
}

TEST_F(LoginDialogTest, DamagedFileIsReportedAndTheUserCanStillLogIn) {
  {
    QFile file(QString::fromStdString(RememberedPath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
  }
  wv::TfrmLogin dialog(DmCon, RememberedPath());
  dialog.show();
  // The damaged file is reported once, when the dialog is built, with a message naming the file.
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("ZudVorun.json"), std::string::npos) << Errors[0];
  EXPECT_TRUE(dialog.isVisible());
  QTest::keyClicks(dialog.CompanyBox(), "Acme");
  QTest::keyClicks(dialog.UserBox(), "ana");
  QTest::keyClicks(dialog.PasswordBox(), "secret");
  QTest::keyClick(dialog.PasswordBox(), Qt::Key_Return);
  // Still one error: the successful login adds none, and it rewrites the file, as the reload
  // reading "Acme" shows.
  EXPECT_EQ(Errors.size(), 1u);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  wv::TRememberedLogin reloaded(RememberedPath());
  reloaded.Restore();
  EXPECT_EQ(reloaded.Current()->company, "Acme");
}

TEST_F(LoginDialogTest, AnOlderCompanyDatabaseNamesTheCommandThatUpgradesIt) {
  AddCompanyWithoutProgram();
  wv::TfrmLogin dialog(DmCon, RememberedPath());
  dialog.show();
  QTest::keyClicks(dialog.CompanyBox(), "Veche");
  QTest::keyClicks(dialog.UserBox(), "ana");
  QTest::keyClicks(dialog.PasswordBox(), "secret");
  QTest::mouseClick(dialog.LoginButton(), Qt::LeftButton); // no question hook: the answer is no
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("Actualizati-o cu comanda: wvarnolet-db upgrade."), std::string::npos)
      << Errors[0];
  // After the refusal the dialog stays open, so the user can try again once the database is
  // upgraded.
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
}

} // namespace
