#include "PgError.h"

#include <libpq-fe.h>
#include <string_view>

namespace wv {
namespace {
// libpq's own messages span lines, continued with a tab ("...unexpectedly\n\tThis probably
// means..."), and end with a line break; the user reads them as one line.
std::string OneLine(const char* text) {
  std::string message;
  bool pendingBreak = false;
  for (const char* c = text == nullptr ? "" : text; *c != '\0'; ++c) {
    if (*c == '\n' || *c == '\r' || *c == '\t') {
      pendingBreak = true;
      continue;
    }
    if (pendingBreak && !message.empty() && message.back() != ' ')
      message += ' ';
    pendingBreak = false;
    message += *c;
  }
  return message;
}

std::string Trimmed(const char* text) {
  std::string message = text == nullptr ? "" : text;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
    message.pop_back();
  return message;
}

// The server's text goes in quotes after the lead: a text ending in "?" then gets no "."
// from the error box.
std::string ConnectionMessage(const char* lead, const char* text) {
  return std::string(lead) + " Mesajul primit: \"" + OneLine(text) + "\"";
}

// What happened and what to do, in Romanian, for the connection failures a desk meets; libpq's
// own text (English, whatever the desk's language) follows as the detail.
struct TConnectionFailure {
  const char* Found; // a part of libpq's text
  const char* Lead;
};

constexpr TConnectionFailure ConnectionFailures[] = {
    {"certificate verify failed",
     "Serverul de baze de date nu este cel asteptat: certificatul lui nu este semnat de "
     "autoritatea de certificare din root.crt al acestui calculator (pe Windows "
     "%APPDATA%\\postgresql\\root.crt). Cereti administratorului sa verifice serverul si "
     "certificatul."},
    {"Connection refused",
     "Serverul de baze de date refuza legatura: nu este pornit, sau adresa ori portul nu sunt "
     "cele bune. Cereti administratorului sa verifice serverul."},
    {"timeout expired", "Serverul de baze de date nu a raspuns la timp. Verificati reteaua."},
    {"timed out", "Serverul de baze de date nu a raspuns la timp. Verificati reteaua."},
    {"could not translate host name",
     "Numele serverului de baze de date nu a putut fi gasit. Verificati adresa serverului si "
     "reteaua."},
    {"password authentication failed",
     "Serverul de baze de date nu a primit utilizatorul sau parola. Verificati-le."},
    {"no password supplied", "Serverul de baze de date cere o parola, iar aceasta nu a fost data."},
    {"does not exist", "Baza de date sau utilizatorul cerut nu exista pe server."},
};

const char* ConnectionLead(const char* text) {
  const std::string_view found = text == nullptr ? "" : text;
  for (const TConnectionFailure& failure : ConnectionFailures)
    if (found.find(failure.Found) != std::string_view::npos)
      return failure.Lead;
  return "Nu se poate face legatura cu serverul de baze de date.";
}

[[noreturn]] void ThrowLost(const char* text, const std::string& sqlState) {
  throw EPgConnectionLost(
      ConnectionMessage("Legatura cu serverul de baze de date s-a pierdut.", text), sqlState);
}
} // namespace

void ThrowResultError(const pg_result* result, const pg_conn* connection) {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const std::string sqlState = state ? state : "";
  // No SQLSTATE means the error came from libpq itself: the connection is gone or the
  // answer never arrived.
  if (state == nullptr || primary == nullptr || sqlState.starts_with("08") ||
      PQstatus(connection) == CONNECTION_BAD) {
    const char* text = primary;
    if (text == nullptr && result != nullptr)
      text = PQresultErrorMessage(result);
    if (text == nullptr || *text == '\0')
      text = PQerrorMessage(connection);
    ThrowLost(text, sqlState);
  }
  std::string message = Trimmed(primary);
  // A function may raise with an empty text; the user still learns that the server refused
  // the statement, and its code.
  if (message.empty())
    message =
        "Serverul de baze de date a refuzat comanda fara un mesaj (SQLSTATE " + sqlState + ")";
  if (sqlState == "P0001")
    throw EPgRaisedError(std::move(message), sqlState);
  if (sqlState.starts_with("23"))
    throw EPgConstraintError(std::move(message), sqlState);
  throw EPgError(std::move(message), sqlState);
}

void ThrowConnectionLost(const char* text) {
  ThrowLost(text, "");
}

void ThrowConnectionError(const pg_conn* connection) {
  const char* text = PQerrorMessage(connection);
  // A server that the desk's CA did not sign may be another server than the company's, and
  // the desk must say so rather than a library's words; each failure says what to do.
  throw EPgConnectionError(ConnectionMessage(ConnectionLead(text), text), "");
}

} // namespace wv
