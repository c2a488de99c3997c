#include "RememberedLogin.h"

#include "Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace wv {
namespace {

const char* const FieldNames[] = {"company", "username"};
constexpr int FieldSize = 200;

QJsonObject FieldDefinition(const char* name) {
  return QJsonObject{{"name", name}, {"type", "string"}, {"size", FieldSize}};
}

[[noreturn]] void FailLoad(const std::string& path, const std::string& reason) {
  throw Exception("Fisierul \"" + path + "\" nu poate fi citit: " + reason);
}

// The table as stored: its two field definitions and its records.
QByteArray Serialise(const std::optional<TLoginRecord>& record) {
  QJsonArray records;
  if (record)
    records.append(QJsonObject{{"company", QString::fromStdString(record->company)},
                               {"username", QString::fromStdString(record->username)}});
  const QJsonObject table{
      {"fields", QJsonArray{FieldDefinition("company"), FieldDefinition("username")}},
      {"records", records}};
  return QJsonDocument(table).toJson(QJsonDocument::Indented);
}

std::optional<TLoginRecord> Parse(const QByteArray& bytes, const std::string& path) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (document.isNull())
    FailLoad(path, error.errorString().toStdString());
  const QJsonObject table = document.object();
  const QJsonArray fields = table.value("fields").toArray();
  if (fields.size() != 2 || fields[0].toObject().value("name") != FieldNames[0] ||
      fields[1].toObject().value("name") != FieldNames[1] || !table.value("records").isArray())
    FailLoad(path, "nu contine tabelul company, username");
  const QJsonArray records = table.value("records").toArray();
  if (records.isEmpty())
    return std::nullopt;
  const QJsonObject first = records[0].toObject();
  if (!first.value("company").isString() || !first.value("username").isString())
    FailLoad(path, "inregistrarea nu are campurile company si username");
  return TLoginRecord{first.value("company").toString().toStdString(),
                      first.value("username").toString().toStdString()};
}

} // namespace

void TRememberedLogin::Restore() {
  QFile file(QString::fromStdString(FPath));
  if (file.exists()) {
    FActive = false;
    FRecord.reset();
    if (!file.open(QIODevice::ReadOnly))
      FailLoad(FPath, file.errorString().toStdString());
    FRecord = Parse(file.readAll(), FPath);
  }
  FActive = true;
}

TLoginRecord& TRememberedLogin::Record() {
  if (!FRecord)
    FRecord.emplace();
  return *FRecord;
}

void TRememberedLogin::SetCompany(const std::string& company) {
  Record().company = company;
}

void TRememberedLogin::SetUserName(const std::string& username) {
  Record().username = username;
}

void TRememberedLogin::Save() {
  // A user who has never run a program that keeps settings has no such folder yet.
  QFileInfo(QString::fromStdString(FPath)).absoluteDir().mkpath(".");
  QSaveFile file(QString::fromStdString(FPath));
  if (!file.open(QIODevice::WriteOnly) || file.write(Serialise(FRecord)) < 0 || !file.commit())
    throw Exception("Fisierul \"" + FPath +
                    "\" nu poate fi scris: " + file.errorString().toStdString());
  FActive = true;
}

} // namespace wv
