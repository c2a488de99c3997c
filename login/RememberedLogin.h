#pragma once
// The remembered login: a one-record table of the last company and user name, kept in a
// small JSON file between runs. The password is never part of it.

#include <optional>
#include <string>

namespace wv {

struct TLoginRecord {
  std::string company;
  std::string username;
};

class TRememberedLogin {
public:
  explicit TRememberedLogin(std::string path) : FPath(std::move(path)) {}

  const std::string& Path() const { return FPath; }
  bool Active() const { return FActive; }
  // The current record; none in an empty table.
  const std::optional<TLoginRecord>& Current() const { return FRecord; }

  // Restore: loads the file when there is one, replacing the whole table, and opens the
  // table. A file that cannot be loaded leaves the table empty and closed, and throws.
  void Restore();
  // Edits of the bound boxes; on an empty table the first edit creates the record.
  void SetCompany(const std::string& company);
  void SetUserName(const std::string& username);
  // Writes the whole table to the file, creating or replacing it (and opens the table).
  void Save();

private:
  TLoginRecord& Record();

  std::string FPath;
  bool FActive = false;
  std::optional<TLoginRecord> FRecord;
};

} // namespace wv
