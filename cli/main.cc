// The watrix program: `watrix serve` runs the host behind its HTTP interface;
// `watrix db init | load | dump` look after the database.
//
// Exit status: 0 on success (serve: after a clean stop on SIGINT or
// SIGTERM), 1 when the work fails (the module does not load, the address
// cannot be bound, the database cannot be opened, a CSV file is refused),
// 2 for a malformed command line (an unknown database URL form or table
// included), with the usage on standard error. `--help` anywhere prints the usage of the command to
// standard output and exits 0.
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "store/csv.h"
#include "store/schema.h"
#include "store/soci.h"
#include "store/url.h"
#include "web/server.h"

namespace watrix {
namespace {

constexpr char kUsage[] =
    "usage: watrix serve [--db URL] [--listen HOST:PORT] [--auth none|database]\n"
    "       watrix db init [--db URL]\n"
    "       watrix db load [--db URL] TABLE FILE.csv\n"
    "       watrix db dump [--db URL] TABLE\n"
    "       watrix --help, watrix COMMAND --help\n";

constexpr char kServeHelp[] =
    "usage: watrix serve [--db URL] [--listen HOST:PORT] [--auth none|database]\n"
    "\n"
    "Creates the schema if the database has none (it never loads data), then\n"
    "serves the page and its JSON interface. Prints the address to open. Stops\n"
    "cleanly on SIGINT and SIGTERM.\n"
    "\n"
    "  --db URL            sqlite:PATH or postgresql://USER:PASSWORD@HOST:PORT/DBNAME\n"
    "                      (default sqlite:watrix.db)\n"
    "  --listen HOST:PORT  address to listen on (default 127.0.0.1:8080; port 0\n"
    "                      takes a free port)\n"
    "  --auth none|database\n"
    "                      none: anyone who reaches the port may start a session\n"
    "                      under any user id; database: a session opens with the\n"
    "                      user's own database credentials (default none)\n";

constexpr char kDbHelp[] =
    "usage: watrix db init [--db URL]\n"
    "       watrix db load [--db URL] TABLE FILE.csv\n"
    "       watrix db dump [--db URL] TABLE\n"
    "\n"
    "  init  creates every table and index of the schema; running it twice\n"
    "        changes nothing\n"
    "  load  appends the rows of a CSV file to TABLE, in one transaction; shows\n"
    "        progress on a terminal\n"
    "  dump  writes TABLE as CSV to standard output, in key order\n"
    "\n"
    "  --db URL  sqlite:PATH or postgresql://USER:PASSWORD@HOST:PORT/DBNAME\n"
    "            (default sqlite:watrix.db)\n";

constexpr char kDefaultDb[] = "sqlite:watrix.db";
constexpr char kDefaultListen[] = "127.0.0.1:8080";
constexpr char kDefaultAuth[] = "none";

int UsageError(const std::string& complaint) {
  std::fprintf(stderr, "watrix: %s\n%s", complaint.c_str(), kUsage);
  return 2;
}

// A command's options and operands. Options are "--name VALUE" or
// "--name=VALUE"; "--help" or "-h" sets `help`.
struct Args {
  bool help = false;
  std::string db = kDefaultDb;
  std::string listen = kDefaultListen;
  std::string auth = kDefaultAuth;
  std::vector<std::string> operands;
};

// Parses argv[first..argc) into *args, accepting the options named in
// `allowed` (a subset of "db", "listen", "auth"). Returns false with a
// complaint in *error.
bool ParseArgs(int argc, char** argv, int first,
               const std::vector<std::string>& allowed, Args* args,
               std::string* error) {
  for (int i = first; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      args->help = true;
      continue;
    }
    if (arg == "--") {
      for (++i; i < argc; ++i) args->operands.push_back(argv[i]);
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      args->operands.push_back(arg);
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      *error = "unknown option " + arg;
      return false;
    }
    std::string name = arg.substr(2);
    std::string value;
    bool has_value = false;
    if (std::size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    bool known = false;
    for (const std::string& a : allowed) known = known || a == name;
    if (!known) {
      *error = "unknown option --" + name;
      return false;
    }
    if (!has_value) {
      if (i + 1 >= argc) {
        *error = "--" + name + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    if (value.empty()) {
      *error = "--" + name + " needs a value";
      return false;
    }
    if (name == "db") {
      args->db = value;
    } else if (name == "listen") {
      args->listen = value;
    } else {
      args->auth = value;
    }
  }
  return true;
}

// The folder that holds this program, where the module libraries are.
std::string ProgramDir() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(n));
  std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return exe.substr(0, slash);
}

int Serve(int argc, char** argv) {
  Args args;
  std::string error;
  if (!ParseArgs(argc, argv, 2, {"db", "listen", "auth"}, &args, &error)) {
    return UsageError(error);
  }
  if (args.help) {
    std::fputs(kServeHelp, stdout);
    return 0;
  }
  if (!args.operands.empty()) {
    return UsageError("serve takes no operand " + args.operands[0]);
  }
  if (args.auth != "none" && args.auth != "database") {
    return UsageError("--auth is none or database, not " + args.auth);
  }
  std::string host_name;
  int port = 0;
  if (!ParseListenAddress(args.listen, &host_name, &port)) {
    return UsageError("--listen takes HOST:PORT, not " + args.listen);
  }

  // Block the stop signals before any thread starts, so that every thread
  // inherits the mask and sigwait() below is the one that takes them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Host> host;
  try {
    HostOptions options;
    options.module_dir = ProgramDir();
    options.database = args.db;
    options.auth = args.auth;
    host = MakeHost(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "watrix: cannot start the host: %s\n", e.what());
    return 1;
  }

  HttpServer server(host.get());
  if (!server.Start(args.listen, &error)) {
    std::fprintf(stderr, "watrix: %s\n", error.c_str());
    return 1;
  }
  const bool v6 = server.host().find(':') != std::string::npos;
  std::printf("WATRIX serving on http://%s%s%s:%d/\n", v6 ? "[" : "",
              server.host().c_str(), v6 ? "]" : "", server.port());
  std::fflush(stdout);

  int sig = 0;
  while (sigwait(&stop_signals, &sig) != 0) {
  }
  server.Stop();
  host.reset();
  return 0;
}

// A failure of `watrix db ACTION`: the complaint on standard error, exit 1.
int DbFailure(const std::string& action, const std::string& complaint) {
  std::fprintf(stderr, "watrix db %s: %s\n", action.c_str(), complaint.c_str());
  return 1;
}

// Opens the database of `url`; null with the reason in *error. The reason
// never repeats the URL, which may hold a password.
std::unique_ptr<soci::session> OpenDatabase(const std::string& url, lk::store::Dialect* dialect,
                                            std::string* error) {
  try {
    return lk::store::OpenSession(url, dialect);
  } catch (const std::exception& e) {
    *error = std::string("cannot open the database: ") + e.what();
    return nullptr;
  }
}

// Opens the database of a load or dump, which needs the schema: an SQLite
// file that is not there is not made.
std::unique_ptr<soci::session> OpenWithSchema(const std::string& db,
                                              const lk::store::DatabaseUrl& url,
                                              lk::store::Dialect* dialect, std::string* error) {
  if (url.dialect == lk::store::Dialect::kSqlite && url.path != ":memory:" &&
      !std::filesystem::exists(url.path)) {
    *error = "there is no database " + url.path + "; watrix db init makes it";
    return nullptr;
  }
  std::unique_ptr<soci::session> sql = OpenDatabase(db, dialect, error);
  if (sql == nullptr) return nullptr;
  try {
    if (!lk::store::SchemaExists({sql.get(), *dialect})) {
      *error = "the database has no schema; watrix db init makes it";
      return nullptr;
    }
  } catch (const std::exception& e) {
    *error = std::string("cannot read the database: ") + e.what();
    return nullptr;
  }
  return sql;
}

int DbInit(const std::string& db) {
  lk::store::Dialect dialect;
  std::string error;
  std::unique_ptr<soci::session> sql = OpenDatabase(db, &dialect, &error);
  if (sql == nullptr) return DbFailure("init", error);
  try {
    lk::store::CreateSchema({sql.get(), dialect});
  } catch (const std::exception& e) {
    return DbFailure("init", std::string("cannot create the schema: ") + e.what());
  }
  std::printf("schema ready: %zu tables\n", lk::store::Tables().size());
  return 0;
}

int DbLoad(const std::string& db, const lk::store::DatabaseUrl& url, const std::string& table,
           const std::string& file) {
  lk::store::Dialect dialect;
  std::string error;
  std::unique_ptr<soci::session> sql = OpenWithSchema(db, url, &dialect, &error);
  if (sql == nullptr) return DbFailure("load", error);
  // A progress line, redrawn in place, where standard error is a terminal.
  lk::store::LoadProgress progress;
  bool drawn = false;
  if (isatty(STDERR_FILENO)) {
    progress = [&](std::uint64_t rows, std::uint64_t bytes, std::uint64_t total) {
      if (total > 0) {
        std::fprintf(stderr, "\rloading %s: %3d%%, %llu rows", table.c_str(),
                     static_cast<int>(bytes * 100 / total), static_cast<unsigned long long>(rows));
      } else {
        std::fprintf(stderr, "\rloading %s: %llu rows", table.c_str(),
                     static_cast<unsigned long long>(rows));
      }
      std::fflush(stderr);
      drawn = true;
    };
  }
  std::uint64_t rows = 0;
  const bool loaded = lk::store::LoadCsvFile({sql.get(), dialect}, table, file, progress, &rows,
                                             &error);
  if (drawn) std::fputc('\n', stderr);
  if (!loaded) return DbFailure("load", file + ": " + error);
  std::printf("loaded %llu rows into %s\n", static_cast<unsigned long long>(rows), table.c_str());
  return 0;
}

int DbDump(const std::string& db, const lk::store::DatabaseUrl& url, const std::string& table) {
  lk::store::Dialect dialect;
  std::string error;
  std::unique_ptr<soci::session> sql = OpenWithSchema(db, url, &dialect, &error);
  if (sql == nullptr) return DbFailure("dump", error);
  if (!lk::store::DumpCsv({sql.get(), dialect}, table, std::cout, &error)) {
    return DbFailure("dump", error);
  }
  return 0;
}

int Db(int argc, char** argv) {
  if (argc < 3) return UsageError("db needs init, load or dump");
  const std::string action = argv[2];
  if (action == "--help" || action == "-h") {
    std::fputs(kDbHelp, stdout);
    return 0;
  }
  std::size_t operands = 0;
  if (action == "init") {
    operands = 0;
  } else if (action == "load") {
    operands = 2;
  } else if (action == "dump") {
    operands = 1;
  } else {
    return UsageError("unknown db command " + action);
  }
  Args args;
  std::string error;
  if (!ParseArgs(argc, argv, 3, {"db"}, &args, &error)) {
    return UsageError(error);
  }
  if (args.help) {
    std::fputs(kDbHelp, stdout);
    return 0;
  }
  if (args.operands.size() != operands) {
    return UsageError("db " + action + " takes " +
                      (operands == 0   ? std::string("no operands")
                       : operands == 1 ? std::string("TABLE")
                                       : std::string("TABLE FILE.csv")));
  }
  lk::store::DatabaseUrl url;
  if (!lk::store::ParseDatabaseUrl(args.db, &url, &error)) return UsageError(error);
  std::string table;
  if (operands > 0) {
    table = args.operands[0];
    if (lk::store::FindTable(table) == nullptr) {
      return UsageError("there is no table " + table + " in the schema");
    }
  }
  return action == "init"   ? DbInit(args.db)
         : action == "load" ? DbLoad(args.db, url, table, args.operands[1])
                            : DbDump(args.db, url, table);
}

int Main(int argc, char** argv) {
  if (argc < 2) return UsageError("a command is needed");
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "serve") return Serve(argc, argv);
  if (command == "db") return Db(argc, argv);
  return UsageError("unknown command " + command);
}

}  // namespace
}  // namespace watrix

int main(int argc, char** argv) { return watrix::Main(argc, argv); }
