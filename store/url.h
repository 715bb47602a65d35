// Database URLs, as the command line and the host take them, and the SOCI
// session opened from one.
//
//   sqlite:PATH              an SQLite file (made when missing); PATH as
//                            given, relative to the working folder, or
//                            ":memory:"
//   postgresql://...         libpq's URI, read by libpq itself:
//   postgres://...           postgresql://USER:PASSWORD@HOST:PORT/DBNAME and
//                            every shorter form libpq takes; what it leaves
//                            out comes from the PG* environment variables
//   postgresql:KEY=VALUE ... libpq's keyword/value form; "postgresql:" alone
//                            takes everything from the environment
#ifndef WATRIX_STORE_URL_H_
#define WATRIX_STORE_URL_H_

#include <memory>
#include <string>

#include "store/connection.h"

namespace soci {
class session;
}

namespace lk::store {

struct DatabaseUrl {
  Dialect dialect = Dialect::kSqlite;
  std::string backend;         // SOCI backend name: "sqlite3" or "postgresql"
  std::string connect_string;  // what that backend takes
  std::string path;            // SQLite: the file; else empty
};

// Parses `url`. Returns false with the reason in *error for anything but
// the forms above.
bool ParseDatabaseUrl(const std::string& url, DatabaseUrl* out, std::string* error);

// Opens a session on `url` and stores its dialect in *dialect (which may be
// null). An SQLite session runs with foreign keys enforced, a busy timeout
// of 60 s, and the WAL journal (put on the file unless it has it already;
// on a file that has it, the schema is read only when a statement first
// needs it), and its page cache holds only the pages read. A PostgreSQL
// session talks UTF-8.
// Throws std::runtime_error with the reason when the URL is malformed or
// the database refuses (soci::soci_error is one).
std::unique_ptr<soci::session> OpenSession(const std::string& url, Dialect* dialect);

}  // namespace lk::store

#endif  // WATRIX_STORE_URL_H_
