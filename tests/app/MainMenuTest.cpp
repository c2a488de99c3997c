#include "u_dmCon.h"
#include "u_fMenuVarnolet.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A login dialog that answers at once, as a completed or an abandoned login would.
class TAnsweringDialog : public QDialog {
public:
  explicit TAnsweringDialog(bool accept) : FAccept(accept) {}
  int Shown = 0;

protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    ++Shown;
    done(FAccept ? Accepted : Rejected);
  }

private:
  bool FAccept;
};

class MainMenuTest : public testing::Test {
protected:
  wv::TfMenuVarnolet Menu;
  wv::TdmCon DmCon;
  QWidget ImportWindow;

  void SetUp() override {
    Menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
  }
};

TEST_F(MainMenuTest, StartsLoggedOutAndStaysSoWhenLoginIsCancelled) {
  TAnsweringDialog login(false);
  Menu.SetCollaborators(&DmCon, &login, &ImportWindow);
  EXPECT_TRUE(Menu.PanelLogin()->isVisible());
  EXPECT_FALSE(Menu.PanelMenu()->isVisible());
  EXPECT_EQ(Menu.LoginVersionLabel()->text(), "wVarnolet v. 2025.10.31");
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(Menu.ButtonLogin(), Qt::LeftButton);
  EXPECT_EQ(login.Shown, 3);
  EXPECT_TRUE(Menu.PanelLogin()->isVisible());
  EXPECT_FALSE(Menu.PanelMenu()->isVisible());
}

TEST_F(MainMenuTest, SuccessfulLoginShowsDatabaseUserAndImportButton) {
  TAnsweringDialog login(true);
  Menu.SetCollaborators(&DmCon, &login, &ImportWindow);
  DmCon.glDataBase = "zud1";
  DmCon.glUser = "ana";
  QTest::mouseClick(Menu.ButtonLogin(), Qt::LeftButton);
  EXPECT_FALSE(Menu.PanelLogin()->isVisible());
  EXPECT_TRUE(Menu.PanelMenu()->isVisible());
  EXPECT_EQ(Menu.LabelDataBase()->text(), "zud1");
  EXPECT_EQ(Menu.LabelUser()->text(), "User ana");
  EXPECT_EQ(Menu.MenuVersionLabel()->text(), "wVarnolet v. 2025.10.31");
  EXPECT_TRUE(Menu.ButtonVarnolet()->isVisible());
}

TEST_F(MainMenuTest, ImportButtonShowsTheOneImportWindow) {
  TAnsweringDialog login(true);
  Menu.SetCollaborators(&DmCon, &login, &ImportWindow);
  QTest::mouseClick(Menu.ButtonLogin(), Qt::LeftButton);
  QTest::mouseClick(Menu.ButtonVarnolet(), Qt::LeftButton);
  EXPECT_TRUE(ImportWindow.isVisible());
  ImportWindow.hide();
  QTest::mouseClick(Menu.ButtonVarnolet(), Qt::LeftButton);
  EXPECT_TRUE(ImportWindow.isVisible());
  EXPECT_EQ(QApplication::topLevelWidgets().count(&ImportWindow), 1);
}

TEST_F(MainMenuTest, VersionLabelFollowsTheRightEdge) {
  const int gap = Menu.PanelLogin()->width() - Menu.LoginVersionLabel()->geometry().right();
  const QRect login = Menu.ButtonLogin()->geometry();
  Menu.resize(Menu.width() + 100, Menu.height() + 50);
  QApplication::processEvents();
  EXPECT_EQ(Menu.PanelLogin()->width() - Menu.LoginVersionLabel()->geometry().right(), gap);
  EXPECT_EQ(Menu.ButtonLogin()->geometry(), login);
}

} // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
