/*
 * Exercises TRememberedLogin, which keeps one remembered company and user name in a JSON file at a
 * given path. Restore loads the file and Save writes it, and a second instance on the same path
 * reads what the first one saved. The cases cover a missing file, a file deleted after saving,
 * damaged content, and folders that are missing or blocked by a file.
 */
#include "RememberedLogin.h"

#include "Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RememberedLoginTest : public testing::Test {
protected:
  QTemporaryDir Folder;
  std::string Path = Folder.filePath("ZudVorun.json").toStdString();

  // WriteOnly truncates the file, so each call replaces the previous content.
  void Write(const QByteArray& bytes) {
    QFile file(QString::fromStdString(Path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
};

// With no file, Restore gives an open table with no record. Saving that table leaves a file in
// which the next Restore again finds no record.
TEST_F(RememberedLoginTest, FirstRunIsAnEmptyOpenTableAndEmptySaveHasNoRecord) {
  wv::TRememberedLogin table(Path);
  table.Restore();
  EXPECT_TRUE(table.Active());
  EXPECT_FALSE(table.Current().has_value());
  table.Save();
  wv::TRememberedLogin next(Path);
  next.Restore();
  EXPECT_FALSE(next.Current().has_value());
}

TEST_F(RememberedLoginTest, SavedValuesComeBackAtTheNextRun) {
  wv::TRememberedLogin table(Path);
  table.Restore();
  table.SetCompany("Şirket \"A\"");
  table.SetUserName("ana");
  table.Save();
  wv::TRememberedLogin next(Path);
  next.Restore();
  ASSERT_TRUE(next.Current().has_value());
  EXPECT_EQ(next.Current()->company, "Şirket \"A\"");
  EXPECT_EQ(next.Current()->username, "ana");
}

// Restore on a missing file keeps the record already in memory instead of clearing it.
TEST_F(RememberedLoginTest, DeletedFileKeepsTheCurrentRecord) {
  wv::TRememberedLogin table(Path);
  table.SetCompany("Acme");
  table.Save();
  QFile::remove(QString::fromStdString(Path));
  table.Restore();
  ASSERT_TRUE(table.Current().has_value());
  EXPECT_EQ(table.Current()->company, "Acme");
}

// The inputs are a truncated document, a JSON array, and an object whose field list holds only x.
// Each makes Restore throw, close the table and drop the record set before it. Save still works
// afterwards and overwrites the damaged file.
TEST_F(RememberedLoginTest, DamagedFileFailsEmptyAndClosedThenSaveWritesALoadableFile) {
  for (const QByteArray& damaged : {QByteArray("{\"fields\": ["), QByteArray("[1, 2]"),
                                    QByteArray("{\"fields\":[{\"name\":\"x\"}],\"records\":[]}")}) {
    Write(damaged);
    wv::TRememberedLogin table(Path);
    table.SetCompany("typed before");
    EXPECT_THROW(table.Restore(), wv::Exception) << damaged.constData();
    EXPECT_FALSE(table.Active());
    EXPECT_FALSE(table.Current().has_value());
    table.SetCompany("Acme");
    table.Save();
    wv::TRememberedLogin next(Path);
    next.Restore();
    EXPECT_EQ(next.Current()->company, "Acme");
  }
}

// Save creates missing parent folders. In the second part Path is made a regular file, so no
// folder can exist under it and Save throws.
TEST_F(RememberedLoginTest, AMissingFolderIsMadeAndAnUnwritableOneFailsTheSave) {
  const std::string nested = Folder.filePath("config/wv/ZudVorun.json").toStdString();
  wv::TRememberedLogin table(nested);
  table.SetCompany("Acme");
  table.Save();
  wv::TRememberedLogin next(nested);
  next.Restore();
  EXPECT_EQ(next.Current()->company, "Acme");

  Write("a file where the folder should be");
  wv::TRememberedLogin blocked(Path + "/ZudVorun.json");
  blocked.SetCompany("Acme");
  EXPECT_THROW(blocked.Save(), wv::Exception);
}

} // namespace
