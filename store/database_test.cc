// The host's database connection, one suite over SQLite and over a private
// PostgreSQL cluster: commit keeps, rollback undoes, references are checked
// at commit, a refused commit leaves nothing, a dropped connection is
// replaced at the next Begin while the Connection stays where it was, a
// second writer waits for the first's transaction, and logins with a
// user's own credentials are the database's to refuse. On SQLite alone: a
// file keeps its write-ahead log, and a connection to it reads the schema
// only once a statement needs it.
#include "store/database.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "store/soci.h"
#include "store/store_port.h"

// After store/soci.h, which settles SOCI's configuration first.
#include <soci/sqlite3/soci-sqlite3.h>
#include "tests/pg/pg_cluster.h"

namespace lk::store {
namespace {

using watrix::testing::PgCluster;

// ---- Logins written into a URL ----

TEST(WithCredentialsTest, PutsTheLoginInPlaceOfTheUrls) {
  struct Case {
    const char* url;
    const char* user;
    const char* password;
    const char* want;
  } cases[] = {
      {"postgresql://127.0.0.1:5432/warehouse", "jsmith", "secret",
       "postgresql://jsmith:secret@127.0.0.1:5432/warehouse"},
      {"postgresql://admin:pw@db.example:5432/warehouse", "jsmith", "secret",
       "postgresql://jsmith:secret@db.example:5432/warehouse"},
      {"postgres://admin@db/w?sslmode=require&user=admin&password=pw", "JSMITH", "s",
       "postgres://JSMITH:s@db/w?sslmode=require"},
      {"postgresql://db?user=admin", "jsmith", "x", "postgresql://jsmith:x@db"},
      {"postgresql://", "jsmith", "x", "postgresql://jsmith:x@"},
      {"postgresql://db/w", "j smith", "p@ss:w/rd%",
       "postgresql://j%20smith:p%40ss%3Aw%2Frd%25@db/w"},
      {"postgresql://db/w", "jsmith", "\xC3\xA9t\xC3\xA9",
       "postgresql://jsmith:%C3%A9t%C3%A9@db/w"},
      {"postgresql:host=db dbname=w user=admin", "jsmith", "it's\\",
       "postgresql:host=db dbname=w user=admin user='jsmith' password='it\\'s\\\\'"},
      {"sqlite:/tmp/w.db", "jsmith", "secret", "sqlite:/tmp/w.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(c.want, WithCredentials(c.url, c.user, c.password));
  }
}

// ---- One suite, two backends ----

enum class Backend { kSqlite, kPostgres };

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}

class DatabaseTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::kSqlite) {
      char folder[] = "/tmp/watrix-db-test-XXXXXX";
      ASSERT_NE(nullptr, mkdtemp(folder));
      folder_ = folder;
      url_ = "sqlite:" + folder_ + "/test.db";
    } else {
      PgCluster& cluster = PgCluster::Shared();
      ASSERT_TRUE(cluster.Available()) << cluster.why_not();
      url_ = cluster.NewDatabase();
      ASSERT_FALSE(url_.empty());
      db_name_ = url_.substr(url_.rfind('/') + 1);
    }
    db_ = Open();
    ASSERT_NE(nullptr, db_);
    Exec(*db_, "CREATE TABLE t (k integer primary key, v varchar(20))");
  }

  void TearDown() override {
    db_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  bool postgres() const { return GetParam() == Backend::kPostgres; }

  std::unique_ptr<Database> Open() {
    std::string error;
    std::unique_ptr<Database> db = Database::Open(url_, &error);
    EXPECT_NE(nullptr, db) << error;
    if (db != nullptr) {
      EXPECT_EQ(postgres() ? Dialect::kPostgres : Dialect::kSqlite, db->dialect());
      EXPECT_EQ(url_, db->url());
    }
    return db;
  }

  // Runs `sql` as the store runs a write: what the transaction owes first.
  static void Exec(Database& db, const std::string& sql) {
    BeforeWrites(*db.connection());
    *db.connection()->sql << sql;
  }

  static int Count(Database& db, const std::string& where = "1 = 1") {
    int n = -1;
    *db.connection()->sql << "SELECT count(*) FROM t WHERE " + where, soci::into(n);
    return n;
  }

  static std::string Value(Database& db, int k) {
    std::string v;
    *db.connection()->sql << "SELECT v FROM t WHERE k = :k", soci::use(k), soci::into(v);
    return v;
  }

  // Ends the connection from the server's side, as an administrator or a
  // restart would.
  void KillFromServer(Database& db) {
    int pid = 0;
    *db.connection()->sql << "SELECT pg_backend_pid()", soci::into(pid);
    ASSERT_GT(pid, 0);
    std::string out;
    ASSERT_TRUE(PgCluster::Shared().Psql(
        "postgres", "SELECT pg_terminate_backend(" + std::to_string(pid) + ")", &out))
        << out;
    ASSERT_EQ("t\n", out);
    // The backend goes at once, but its end may be seen a moment later:
    // wait for it to leave pg_stat_activity.
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(PgCluster::Shared().Psql(
          "postgres", "SELECT count(*) FROM pg_stat_activity WHERE pid = " + std::to_string(pid),
          &out));
      if (out == "0\n") return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "backend " << pid << " still there";
  }

  std::string url_;
  std::string folder_;
  std::string db_name_;
  std::unique_ptr<Database> db_;
};

TEST_P(DatabaseTest, CommitKeeps) {
  std::string error;
  ASSERT_TRUE(db_->Begin(&error)) << error;
  EXPECT_TRUE(db_->in_transaction());
  Exec(*db_, "INSERT INTO t VALUES (1, 'one')");
  Exec(*db_, "INSERT INTO t VALUES (2, 'two')");
  ASSERT_TRUE(db_->Commit(&error)) << error;
  EXPECT_FALSE(db_->in_transaction());

  std::unique_ptr<Database> other = Open();
  ASSERT_NE(nullptr, other);
  EXPECT_EQ(2, Count(*other));
  EXPECT_EQ("two", Value(*other, 2));
}

TEST_P(DatabaseTest, RollbackUndoes) {
  std::string error;
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (1, 'one')");
  ASSERT_TRUE(db_->Commit(&error)) << error;

  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (2, 'two')");
  Exec(*db_, "UPDATE t SET v = 'changed' WHERE k = 1");
  EXPECT_EQ(2, Count(*db_));
  db_->Rollback();
  EXPECT_FALSE(db_->in_transaction());
  EXPECT_FALSE(db_->lost());

  EXPECT_EQ(1, Count(*db_));
  EXPECT_EQ("one", Value(*db_, 1));
  std::unique_ptr<Database> other = Open();
  ASSERT_NE(nullptr, other);
  EXPECT_EQ(1, Count(*other));

  // A second rollback, or one without a transaction, does nothing.
  db_->Rollback();
  EXPECT_FALSE(db_->lost());
  EXPECT_FALSE(db_->Commit(&error));
  EXPECT_EQ("no transaction is open", error);
}

TEST_P(DatabaseTest, ReferencesAreCheckedAtCommit) {
  // SQLite defers every reference to the commit inside the host's
  // transactions; PostgreSQL tables declare theirs deferrable.
  const std::string deferred = postgres() ? " DEFERRABLE INITIALLY DEFERRED" : "";
  Exec(*db_, "CREATE TABLE p (k integer primary key)");
  Exec(*db_, "CREATE TABLE c (k integer primary key, p integer not null references p (k)" +
                 deferred + ")");
  std::string error;

  // A child ahead of its parent stands once the parent is there.
  ASSERT_TRUE(db_->Begin(&error)) << error;
  EXPECT_EQ(!postgres(), db_->connection()->defer_pending);
  Exec(*db_, "INSERT INTO c VALUES (1, 10)");
  EXPECT_FALSE(db_->connection()->defer_pending);
  Exec(*db_, "INSERT INTO p VALUES (10)");
  ASSERT_TRUE(db_->Commit(&error)) << error;

  // A child without a parent at the end is refused by the commit, and
  // nothing of that transaction stays.
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (5, 'five')");
  Exec(*db_, "INSERT INTO c VALUES (2, 20)");
  EXPECT_FALSE(db_->Commit(&error));
  EXPECT_NE(std::string::npos, error.find(postgres() ? "foreign key" : "FOREIGN KEY")) << error;
  EXPECT_FALSE(db_->in_transaction());
  EXPECT_EQ(0, Count(*db_));
  int children = -1;
  *db_->connection()->sql << "SELECT count(*) FROM c", soci::into(children);
  EXPECT_EQ(1, children);

  // And the next transaction goes on normally.
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (6, 'six')");
  ASSERT_TRUE(db_->Commit(&error)) << error;
  EXPECT_EQ(1, Count(*db_));
}

TEST_P(DatabaseTest, AnAbortedTransactionDoesNotCommit) {
  if (!postgres()) {
    // SQLite goes on after a failed statement; what the statement did not
    // do is all that is missing.
    std::string error;
    ASSERT_TRUE(db_->Begin(&error)) << error;
    Exec(*db_, "INSERT INTO t VALUES (1, 'one')");
    EXPECT_THROW(Exec(*db_, "INSERT INTO t VALUES (1, 'again')"), soci::soci_error);
    ASSERT_TRUE(db_->Commit(&error)) << error;
    EXPECT_EQ("one", Value(*db_, 1));
    return;
  }
  // PostgreSQL aborts the transaction at the first error, and a COMMIT then
  // rolls back: Commit says so instead of reporting success.
  std::string error;
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (1, 'one')");
  EXPECT_THROW(Exec(*db_, "INSERT INTO t VALUES (1, 'again')"), soci::soci_error);
  EXPECT_FALSE(db_->Commit(&error));
  EXPECT_NE(std::string::npos, error.find("aborted")) << error;
  EXPECT_FALSE(db_->in_transaction());
  EXPECT_EQ(0, Count(*db_));
}

TEST_P(DatabaseTest, ConnectionLostBetweenEventsIsReplacedAtBegin) {
  Connection* connection = db_->connection();
  soci::session* before = connection->sql;
  std::string error;
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (1, 'one')");
  ASSERT_TRUE(db_->Commit(&error)) << error;

  if (postgres()) {
    KillFromServer(*db_);
  } else {
    // SQLite has no server to drop it: close it behind the Database's back.
    connection->sql->close();
  }

  ASSERT_TRUE(db_->Begin(&error)) << error;
  EXPECT_EQ(1, db_->reconnections());
  EXPECT_EQ(connection, db_->connection());
  EXPECT_NE(before, connection->sql);
  EXPECT_EQ(postgres() ? Dialect::kPostgres : Dialect::kSqlite, connection->dialect);
  Exec(*db_, "INSERT INTO t VALUES (2, 'two')");
  ASSERT_TRUE(db_->Commit(&error)) << error;
  std::unique_ptr<Database> other = Open();
  ASSERT_NE(nullptr, other);
  EXPECT_EQ(2, Count(*other));
}

TEST_P(DatabaseTest, ConnectionLostInAnEventIsReplacedAtTheNextBegin) {
  std::string error;
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (1, 'one')");
  if (postgres()) {
    KillFromServer(*db_);
  } else {
    db_->connection()->sql->close();
  }
  // The next statement of the event fails, as the statement frame will see
  // it; the host rolls back, which on a dead connection only notes it.
  EXPECT_THROW(Exec(*db_, "INSERT INTO t VALUES (2, 'two')"), soci::soci_error);
  db_->Rollback();
  EXPECT_TRUE(db_->lost());
  EXPECT_FALSE(db_->in_transaction());

  ASSERT_TRUE(db_->Begin(&error)) << error;
  EXPECT_FALSE(db_->lost());
  EXPECT_EQ(1, db_->reconnections());
  // Nothing of the lost event stayed.
  EXPECT_EQ(0, Count(*db_));
  Exec(*db_, "INSERT INTO t VALUES (3, 'three')");
  ASSERT_TRUE(db_->Commit(&error)) << error;
  EXPECT_EQ(1, Count(*db_));
}

TEST_P(DatabaseTest, NoStatementRunsWhenBeginCannotBegin) {
  if (!postgres()) {
    // The file goes away and its folder cannot be written: SQLite cannot
    // open it again.
    db_->connection()->sql->close();
    std::filesystem::remove_all(folder_);
    std::string error;
    EXPECT_FALSE(db_->Begin(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(db_->lost());
    EXPECT_THROW(Exec(*db_, "SELECT 1"), soci::soci_error);
    // The folder comes back: the next Begin opens a new, empty database.
    std::filesystem::create_directory(folder_);
    ASSERT_TRUE(db_->Begin(&error)) << error;
    Exec(*db_, "CREATE TABLE t (k integer primary key, v varchar(20))");
    ASSERT_TRUE(db_->Commit(&error)) << error;
    EXPECT_EQ(0, Count(*db_));
    return;
  }
  PgCluster& cluster = PgCluster::Shared();
  std::string out;
  ASSERT_TRUE(
      cluster.Psql("postgres", "ALTER DATABASE " + db_name_ + " ALLOW_CONNECTIONS false", &out))
      << out;
  KillFromServer(*db_);
  std::string error;
  EXPECT_FALSE(db_->Begin(&error));
  EXPECT_NE(std::string::npos, error.find("not currently accepting connections")) << error;
  EXPECT_TRUE(db_->lost());
  EXPECT_FALSE(db_->in_transaction());
  // Whatever the session tries now fails; nothing runs outside a
  // transaction.
  EXPECT_THROW(Exec(*db_, "INSERT INTO t VALUES (1, 'one')"), soci::soci_error);

  ASSERT_TRUE(
      cluster.Psql("postgres", "ALTER DATABASE " + db_name_ + " ALLOW_CONNECTIONS true", &out))
      << out;
  ASSERT_TRUE(db_->Begin(&error)) << error;
  EXPECT_EQ(0, Count(*db_));
  Exec(*db_, "INSERT INTO t VALUES (1, 'one')");
  ASSERT_TRUE(db_->Commit(&error)) << error;
  EXPECT_EQ(1, Count(*db_));
}

TEST_P(DatabaseTest, SecondWriterWaitsForTheFirstsTransaction) {
  std::string error;
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "INSERT INTO t VALUES (1, 'a')");
  ASSERT_TRUE(db_->Commit(&error)) << error;

  std::unique_ptr<Database> second = Open();
  ASSERT_NE(nullptr, second);
  int second_pid = 0;
  if (postgres()) *second->connection()->sql << "SELECT pg_backend_pid()", soci::into(second_pid);

  std::mutex mutex;
  std::vector<std::string> order;
  auto note = [&](const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex);
    order.push_back(what);
  };

  // The first holds the row (PostgreSQL) or the write lock (SQLite).
  ASSERT_TRUE(db_->Begin(&error)) << error;
  Exec(*db_, "UPDATE t SET v = v || 'b' WHERE k = 1");

  std::atomic<bool> starting{false};
  std::string second_error;
  bool second_ok = false;
  std::thread writer([&] {
    starting = true;
    std::string why;
    if (!second->Begin(&why)) {
      second_error = why;
      return;
    }
    try {
      // A read for update, then a write of what was read: the value read
      // must be the first's committed one.
      std::string v;
      *second->connection()->sql << std::string("SELECT v FROM t WHERE k = 1") +
                                        (postgres() ? " FOR UPDATE" : ""),
          soci::into(v);
      note("second read " + v);
      v += "c";
      *second->connection()->sql << "UPDATE t SET v = :v WHERE k = 1", soci::use(v);
      second_ok = second->Commit(&why);
      if (!second_ok) second_error = why;
    } catch (const std::exception& e) {
      second_error = e.what();
      second->Rollback();
    }
  });
  while (!starting) std::this_thread::yield();
  if (postgres()) {
    // Until the server shows the second one waiting for a lock.
    std::string out;
    for (int i = 0; i < 1000 && out != "Lock\n"; ++i) {
      ASSERT_TRUE(PgCluster::Shared().Psql(
          db_name_,
          "SELECT coalesce(wait_event_type, '') FROM pg_stat_activity WHERE pid = " +
              std::to_string(second_pid),
          &out));
      if (out != "Lock\n") std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ("Lock\n", out);
  } else {
    // SQLite shows no waiter; give a second writer that would not wait
    // ample time to write first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  note("first commits");
  ASSERT_TRUE(db_->Commit(&error)) << error;
  writer.join();

  EXPECT_TRUE(second_ok) << second_error;
  ASSERT_EQ(2u, order.size());
  EXPECT_EQ("first commits", order[0]);
  EXPECT_EQ("second read ab", order[1]);
  // The second wrote over the first's committed work.
  EXPECT_EQ("abc", Value(*db_, 1));
}

TEST_P(DatabaseTest, StoreOfAHostSession) {
  Connection* connection = db_->connection();
  SociStore store(std::move(db_));
  EXPECT_EQ(connection, store.ModuleHandle());
  store.Begin();
  EXPECT_EQ("", store.failure());
  Exec(*store.database(), "INSERT INTO t VALUES (1, 'one')");
  store.Commit();
  EXPECT_EQ("", store.failure());
  EXPECT_EQ(1, Count(*store.database()));

  store.Begin();
  Exec(*store.database(), "INSERT INTO t VALUES (2, 'two')");
  store.Rollback();
  EXPECT_EQ("", store.failure());
  EXPECT_EQ(1, Count(*store.database()));

  // A commit whose work does not stand leaves its reason until the next
  // Begin.
  store.Begin();
  Exec(*store.database(), "UPDATE t SET v = 'uno' WHERE k = 1");
  if (postgres()) {
    EXPECT_THROW(Exec(*store.database(), "INSERT INTO t VALUES (1, 'again')"), soci::soci_error);
  } else {
    store.database()->connection()->sql->close();
  }
  store.Commit();
  EXPECT_NE("", store.failure());
  EXPECT_EQ(0u, store.failure().find("the event's work did not stand: ")) << store.failure();
  store.Begin();
  EXPECT_EQ("", store.failure());
  EXPECT_EQ("one", Value(*store.database(), 1));
  store.Commit();
  EXPECT_EQ(connection, store.ModuleHandle());
}

INSTANTIATE_TEST_SUITE_P(Backends, DatabaseTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres), BackendName);

// ---- The write-ahead log of SQLite files ----

class SqliteJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/watrix-journal-test-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    folder_ = folder;
    url_ = "sqlite:" + folder_ + "/test.db";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::unique_ptr<Database> Open() {
    std::string error;
    std::unique_ptr<Database> db = Database::Open(url_, &error);
    EXPECT_NE(nullptr, db) << error;
    return db;
  }

  static sqlite_api::sqlite3* Handle(Database& db) {
    return static_cast<soci::sqlite3_session_backend*>(db.connection()->sql->get_backend())
        ->conn_;
  }

  // Bytes of the schema that the connection has read so far.
  static int SchemaBytes(Database& db) {
    int current = 0, highwater = 0;
    sqlite_api::sqlite3_db_status(Handle(db), SQLITE_DBSTATUS_SCHEMA_USED, &current, &highwater,
                                  0);
    return current;
  }

  static std::string JournalMode(Database& db) {
    std::string mode;
    *db.connection()->sql << "PRAGMA journal_mode", soci::into(mode);
    return mode;
  }

  std::string folder_;
  std::string url_;
};

TEST_F(SqliteJournalTest, ANewFileGetsTheLog) {
  std::unique_ptr<Database> db = Open();
  ASSERT_NE(nullptr, db);
  EXPECT_EQ("wal", JournalMode(*db));
}

TEST_F(SqliteJournalTest, AFileWithTheLogKeepsItAndItsSchemaWaitsForTheFirstStatement) {
  std::unique_ptr<Database> first = Open();
  ASSERT_NE(nullptr, first);
  *first->connection()->sql << "CREATE TABLE t (k integer primary key, v varchar(20))";
  *first->connection()->sql << "INSERT INTO t VALUES (1, 'one')";

  std::unique_ptr<Database> second = Open();
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(0, SchemaBytes(*second));
  // A transaction that runs no statement reads no schema either.
  ASSERT_TRUE(second->Begin(nullptr));
  ASSERT_TRUE(second->Commit(nullptr));
  EXPECT_EQ(0, SchemaBytes(*second));
  ASSERT_TRUE(second->Begin(nullptr));
  std::string v;
  *second->connection()->sql << "SELECT v FROM t WHERE k = 1", soci::into(v);
  ASSERT_TRUE(second->Commit(nullptr));
  EXPECT_EQ("one", v);
  EXPECT_GT(SchemaBytes(*second), 0);
  EXPECT_EQ("wal", JournalMode(*second));
}

TEST_F(SqliteJournalTest, AFileThatLostTheLogGetsItBack) {
  {
    std::unique_ptr<Database> db = Open();
    ASSERT_NE(nullptr, db);
    *db->connection()->sql << "CREATE TABLE t (k integer primary key)";
    std::string mode;
    *db->connection()->sql << "PRAGMA journal_mode = DELETE", soci::into(mode);
    ASSERT_EQ("delete", mode);
  }
  std::unique_ptr<Database> db = Open();
  ASSERT_NE(nullptr, db);
  EXPECT_EQ("wal", JournalMode(*db));
}

// ---- Logins of the users' own (PostgreSQL) ----

TEST(DatabaseLoginTest, TheDatabaseDecidesWhoMayConnect) {
  PgCluster& cluster = PgCluster::Shared();
  ASSERT_TRUE(cluster.Available()) << cluster.why_not();
  const std::string url = cluster.NewDatabase();
  ASSERT_FALSE(url.empty());
  std::string out;
  ASSERT_TRUE(cluster.Psql("postgres",
                           "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                           "'jsmith') THEN CREATE ROLE jsmith LOGIN PASSWORD 'Secret 1'; END IF; "
                           "END $$",
                           &out))
      << out;

  std::string error;
  std::unique_ptr<Database> db = Database::Open(WithCredentials(url, "jsmith", "Secret 1"), &error);
  ASSERT_NE(nullptr, db) << error;
  std::string user;
  *db->connection()->sql << "SELECT current_user", soci::into(user);
  EXPECT_EQ("jsmith", user);

  struct Refused {
    const char* user;
    const char* password;
    const char* reason;
  } refused[] = {
      {"jsmith", "wrong", "password authentication failed for user \"jsmith\""},
      {"JSMITH", "Secret 1", "password authentication failed for user \"JSMITH\""},
      {"nobody", "Secret 1", "password authentication failed for user \"nobody\""},
      {"jsmith", "", "no password supplied"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(std::string(r.user) + "/" + r.password);
    error.clear();
    EXPECT_EQ(nullptr, Database::Open(WithCredentials(url, r.user, r.password), &error));
    EXPECT_NE(std::string::npos, error.find(r.reason)) << error;
  }
}

}  // namespace
}  // namespace lk::store
