// Database URLs and opening a session on one (see url.h).
#include "store/url.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "store/soci.h"

// After store/soci.h, which settles SOCI's configuration first.
#include <soci/sqlite3/soci-sqlite3.h>

#include <libpq-fe.h>

namespace lk::store {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// SOCI's PostgreSQL backend reads its connect string as key=value pairs (a
// value in double quotes may hold blanks) and writes them back for libpq as
// key=value without the quotes: a bare URI would reach libpq as "URI=", and
// a quoted value with a blank would be cut in two. So libpq parses its own
// forms here (URI and keyword/value alike), and each value goes on in
// libpq's single quotes inside SOCI's double quotes. A double quote in a
// value cannot pass SOCI at all.
bool SociPostgresString(const std::string& conninfo, std::string* out, std::string* error) {
  char* message = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &message);
  if (options == nullptr) {
    *error = std::string("malformed PostgreSQL connection string: ") +
             (message != nullptr ? message : "out of memory");
    if (message != nullptr) PQfreemem(message);
    return false;
  }
  std::string text;
  bool ok = true;
  for (const PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    const std::string value = o->val;
    if (value.find('"') != std::string::npos) {
      *error = std::string("the connection's ") + o->keyword + " may not hold a double quote";
      ok = false;
      break;
    }
    std::string quoted = "'";
    for (char c : value) {
      if (c == '\'' || c == '\\') quoted.push_back('\\');
      quoted.push_back(c);
    }
    quoted.push_back('\'');
    if (!text.empty()) text.push_back(' ');
    text += std::string(o->keyword) + "=\"" + quoted + "\"";
  }
  PQconninfoFree(options);
  if (ok) *out = text;
  return ok;
}

// Whether the SQLite file that `sql` has open already says, in its header,
// that it keeps a write-ahead log (bytes 18 and 19, the file format's read
// and write versions, are 2). A connection to such a file takes up the log
// at its first read without being told.
bool FileSaysWal(soci::session& sql) {
  auto* backend = static_cast<soci::sqlite3_session_backend*>(sql.get_backend());
  const char* path = sqlite_api::sqlite3_db_filename(backend->conn_, "main");
  if (path == nullptr || path[0] == '\0') return false;  // in memory, or a temporary file
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  unsigned char header[20];
  const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
  std::fclose(file);
  return read && std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 2 &&
         header[19] == 2;
}

}  // namespace

bool ParseDatabaseUrl(const std::string& url, DatabaseUrl* out, std::string* error) {
  *out = DatabaseUrl();
  if (StartsWith(url, "sqlite:")) {
    const std::string path = url.substr(7);
    if (path.empty()) {
      *error = "sqlite: needs a file path (sqlite:PATH)";
      return false;
    }
    // SOCI's SQLite backend reads "key=value" pairs, a value in double
    // quotes when it holds blanks or '='; a quote inside cannot be said.
    if (path.find('"') != std::string::npos) {
      *error = "an SQLite path may not hold a double quote: " + path;
      return false;
    }
    out->dialect = Dialect::kSqlite;
    out->backend = "sqlite3";
    out->connect_string = "db=\"" + path + "\"";
    out->path = path;
    return true;
  }
  if (StartsWith(url, "postgresql://") || StartsWith(url, "postgres://")) {
    out->dialect = Dialect::kPostgres;
    out->backend = "postgresql";
    return SociPostgresString(url, &out->connect_string, error);
  }
  if (StartsWith(url, "postgresql:")) {
    out->dialect = Dialect::kPostgres;
    out->backend = "postgresql";
    return SociPostgresString(url.substr(11), &out->connect_string, error);
  }
  *error = "a database URL is sqlite:PATH or postgresql://USER:PASSWORD@HOST:PORT/DBNAME, not " +
           url;
  return false;
}

std::unique_ptr<soci::session> OpenSession(const std::string& url, Dialect* dialect) {
  DatabaseUrl parsed;
  std::string error;
  if (!ParseDatabaseUrl(url, &parsed, &error)) throw std::runtime_error(error);
  if (parsed.dialect == Dialect::kSqlite) {
    // Each connection's page cache grows page by page as pages are read,
    // rather than setting aside room for 20 pages (some 85 KB) at its first
    // read: a session that reads nothing but page 1 keeps one page. This
    // has to come before SQLite starts; when something in this process has
    // started it already, SQLite refuses it and keeps its own way.
    static const bool configured = [] {
      sqlite_api::sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
      return true;
    }();
    (void)configured;
  }
  auto sql = std::make_unique<soci::session>(parsed.backend, parsed.connect_string);
  if (parsed.dialect == Dialect::kSqlite) {
    *sql << "PRAGMA foreign_keys = ON";
    *sql << "PRAGMA busy_timeout = 60000";
    // The journal mode is kept in the file, but the pragma reads and keeps
    // the whole schema (some 240 KB of every connection) before it looks.
    // A file already in WAL mode does not need it, and its schema waits for
    // the first statement that names a table: a session on the menu, whose
    // events run no statement, never reads it.
    if (!FileSaysWal(*sql)) {
      std::string mode;
      *sql << "PRAGMA journal_mode = WAL", soci::into(mode);
    }
  } else {
    *sql << "SET client_encoding TO 'UTF8'";
  }
  if (dialect != nullptr) *dialect = parsed.dialect;
  return sql;
}

}  // namespace lk::store
