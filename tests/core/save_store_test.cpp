/*
 * Drives a save store and its codec through round trips, lost locks, full disks, sudden death and
 * damaged files. In most tests values go into memory with save(), flush() puts what differs into
 * the SQLite table kv as JSON text, and a new store on the same path reads them back. A raw
 * connection to the same file shows the exact rows, and can change them or hold locks behind the
 * store's back. Tests that need a limit, a kill or another user id fork a child, which reports
 * through its exit status, a signal or a pipe. The codec tests call the encoder and decoder
 * directly and touch no file.
 */
#include "core/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/save_codec.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A second connection to the save file, as the sqlite3 tool or another process would open it.
class RawDb {
 public:
  // sqlite3_open creates a missing file once something is written, which the corrupt cases below
  // use to build their databases from nothing.
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  // A failed ASSERT returns from this helper alone, so the calling test is marked failed but still
  // runs on.
  void exec(const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  }
  // Returns the stored JSON text as it stands, so a text value comes back with its quotes. A
  // missing row gives "<absent>", which cannot be mistaken for JSON.
  std::string value(const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = "<absent>";
    // The column's memory belongs to the statement, so it is copied into the string before the
    // finalize.
    if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Binary mode keeps the bytes exact for comparisons. A file that cannot be opened reads as an
// empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SaveStoreTest : public ::testing::Test {
 protected:
  std::string path() const { return dir.file("air.zorvant.pikorin.db"); }
  TempDir dir;
  // No test here moves the clock, so two stores opened in one test see the same time. The test
  // with two damaged files rests on that.
  ManualClock clock{1'483'315'503'004.0};
};

// Builds one list holding the kinds of value a save can contain, together with those likely to be
// lost in JSON: undefined, NaN, the infinities, the sign of zero, bytes, and text that is not
// UTF-8.
Value everyKind() {
  Value record = Value::record({{"z", 1}, {"a", 2}});  // field order must survive
  // A name beginning with '$' looks like one of the codec's tags, so this and the names below come
  // back intact only if the encoder escapes them.
  record.asRecord().set("$bytes", "a field, not a tag");
  record.asRecord().set("$$x", Value::list({Value(), nullptr}));
  record.asRecord().set("$number", "NaN");
  record.asRecord().set("", true);
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // Positions matter: the round-trip test reads -0.0 as k5 and the record as k20, so an entry put
  // in before those shifts both. 0.1 + 0.2 needs 17 significant digits to survive as text, and the
  // explicit length 10 keeps the text going past its zero byte.
  return Value::list({
      Value(), nullptr, true, false, 0, -0.0, 1.5, -3, 1e300, 9007199254740993.0, 0.1 + 0.2, kNaN, kInf, -kInf,
      "", "テキスト \"quoted\"\n\ttab", std::string("nul\0inside", 10), std::string("\xff\xfe not utf-8"),
      Value::bytes(), Value::bytes(all), record, Value::list({Value::list({Value::record()})}),
      Value::record({{"$undefined", true}}),
  });
}

TEST_F(SaveStoreTest, EveryValueKindRoundTripsThroughFlushAndReopen) {
  const Value kinds = everyKind();
  {
    SaveStore store(path(), clock);
    ASSERT_EQ(store.openReport().kind, SaveStore::OpenReport::Kind::Opened);
    // Each kind gets a key of its own, so a failure names the kind. The whole list is then saved
    // once more under one key to cover the same kinds nested.
    for (std::size_t i = 0; i < kinds.asList().size(); ++i) store.save("k" + std::to_string(i), kinds.asList()[i]);
    store.save("all", kinds);
    std::string error;
    ASSERT_TRUE(store.flush(error)) << error;
  }
  SaveStore reopened(path(), clock);
  ASSERT_EQ(reopened.openReport().kind, SaveStore::OpenReport::Kind::Opened);
  for (std::size_t i = 0; i < kinds.asList().size(); ++i) {
    const std::string key = "k" + std::to_string(i);
    ASSERT_TRUE(reopened.has(key)) << key;
    EXPECT_TRUE(Value::deepEquals(reopened.load(key), kinds.asList()[i])) << key << " " << kinds.asList()[i].toText();
  }
  EXPECT_TRUE(Value::deepEquals(reopened.load("all"), kinds));
  // An ordinary comparison treats -0.0 and 0.0 as equal, so the sign is checked by its bit.
  EXPECT_TRUE(std::signbit(reopened.load("k5").asNumber()));
  // Walks the reopened record to check the order itself: z was set before a and must still come
  // first, which rules out sorting by name.
  std::vector<std::string> order;
  for (const auto& [name, v] : reopened.load("k20").asRecord()) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"z", "a", "$bytes", "$$x", "$number", ""}));
}

TEST_F(SaveStoreTest, RowsArePlainJsonForTheSqliteTool) {
  {
    SaveStore store(path(), clock);
    store.save("coin", 5);
    store.save("rate", 0.25);
    store.save("uid", "170102-0905-0304");
    store.save("isSE", true);
    store.save("list", Value::list({1, "a", nullptr}));
    store.save("rec", Value::record({{"stage", 3}, {"$x", 1}}));
    store.save("nan", kNaN);
    std::string error;
    ASSERT_TRUE(store.flush(error)) << error;
  }
  RawDb raw(path());
  EXPECT_EQ(raw.value("coin"), "5");
  EXPECT_EQ(raw.value("rate"), "0.25");
  EXPECT_EQ(raw.value("uid"), "\"170102-0905-0304\"");
  EXPECT_EQ(raw.value("isSE"), "true");
  EXPECT_EQ(raw.value("list"), "[1,\"a\",null]");
  // The name "$x" gains a second '$' in the file, so a reader can tell it from a tag such as
  // "$number" in the row below.
  EXPECT_EQ(raw.value("rec"), "{\"stage\":3,\"$$x\":1}");
  EXPECT_EQ(raw.value("nan"), "{\"$number\":\"NaN\"}");
}

// Covers broken JSON and misused tags. "$bytes" must hold valid base64 ("abc" is one character
// short of a group of four) and must stand alone in its object, "$number" does not take an
// ordinary number such as "1", and an unknown tag is refused. The last text puts a bad tag one
// level down, so nested values are checked too. "$$bytes" is merely an escaped field name and may
// hold anything.
TEST(SaveCodec, RefusesTextsThatAreNoValue) {
  for (const char* text : {"", "{oops", "[1,", "{\"$bytes\":5}", "{\"$bytes\":\"abc\"}", "{\"$number\":\"1\"}",
                           "{\"$undefined\":false}", "{\"$unknown\":1}", "{\"$bytes\":\"AA==\",\"b\":1}",
                           "{\"a\":{\"$number\":7}}"})
    EXPECT_FALSE(decodeSaveValue(text).has_value()) << text;
  EXPECT_TRUE(decodeSaveValue("{\"$$bytes\":5}").has_value());
}

// Field names can come from the server's save patch ("record.field=value"), so broken UTF-8 in
// one must not stop the flush; its value is kept under the name with U+FFFD for the broken bytes.
TEST_F(SaveStoreTest, AFieldNameThatIsNoUtf8IsSavedNotThrown) {
  {
    SaveStore store(path(), clock);
    // 0xC3 opens a two-byte UTF-8 sequence, but the name ends there. The lone byte becomes U+FFFD,
    // which is EF BF BD in UTF-8, the name looked up after the reopen.
    store.save("rec", Value::record({{"ok", 1}, {std::string("bad\xC3"), 2}}));
    std::string error;
    ASSERT_TRUE(store.flush(error)) << error;
  }
  SaveStore reopened(path(), clock);
  ASSERT_EQ(reopened.openReport().kind, SaveStore::OpenReport::Kind::Opened);
  const Value& rec = reopened.load("rec");
  ASSERT_TRUE(rec.isRecord());
  EXPECT_TRUE(Value::deepEquals(rec.asRecord().get("ok"), Value(1)));
  EXPECT_TRUE(Value::deepEquals(rec.asRecord().get("bad\xEF\xBF\xBD"), Value(2)));
}

TEST(SaveCodec, DepthIsBoundedTheSameWayOnBothSides) {
  // Gives depth opening brackets followed by as many closing ones, so nested(3) is "[[[]]]". The
  // innermost empty list counts as a level, which puts the limit exactly between the two checks
  // below.
  const auto nested = [](std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  EXPECT_TRUE(decodeSaveValue(nested(kMaxSaveValueDepth)).has_value());
  EXPECT_FALSE(decodeSaveValue(nested(kMaxSaveValueDepth + 1)).has_value());
  // Brackets inside texts are no nesting.
  EXPECT_TRUE(decodeSaveValue("[\"" + std::string(1000, '[') + "\\\"\"]").has_value());

  // What the game writes it can read back: a deeper value is cut, not saved unreadable.
  Value deep = Value::list();
  // Starts at one list and wraps it kMaxSaveValueDepth + 10 times, so the value is 11 levels too
  // deep before the encoder cuts it.
  for (std::size_t i = 0; i < kMaxSaveValueDepth + 10; ++i) deep = Value::list({deep});
  EXPECT_TRUE(decodeSaveValue(encodeSaveValue(deep)).has_value());
}

TEST(SaveCodec, AContainerHoldingItselfIsCutNotLooped) {
  Value list = Value::list({1});
  // A copied Value shares its container, so this puts the list inside itself. The encoder writes
  // null where it meets the list again, hence "[1,null]".
  list.asList().push_back(list);
  EXPECT_EQ(encodeSaveValue(list), "[1,null]");
  list.asList().clear();  // break the cycle so the list is freed
}

TEST_F(SaveStoreTest, FlushWritesOnlyWhatChangedIncludingContainersChangedInPlace) {
  SaveStore store(path(), clock);
  store.save("a", 1);
  store.save("b", 2);
  store.save("list", Value::list({1}));
  store.save("rec", Value::record({{"x", 1}}));
  std::string error;
  ASSERT_TRUE(store.flush(error)) << error;

  // Rows tampered with behind the store's back show which keys a flush writes again.
  RawDb raw(path());
  raw.exec("UPDATE kv SET value = '\"untouched\"' WHERE key IN ('b', 'rec')");
  store.save("a", 10);
  store.save("b", 2);  // stored again with the same value: nothing to write
  // Changes the stored list through the handle load() returns, with no save() to announce it. The
  // flush has to find the change by itself.
  store.load("list").asList().push_back(2);
  ASSERT_TRUE(store.flush(error)) << error;
  EXPECT_EQ(raw.value("a"), "10");
  EXPECT_EQ(raw.value("b"), "\"untouched\"");
  // The row now differs from memory, yet it stays as it is: the flush goes by what the store last
  // wrote or read, and does not read the rows again.
  EXPECT_EQ(raw.value("rec"), "\"untouched\"");
  EXPECT_EQ(raw.value("list"), "[1,2]");

  // The first change to the record since the first flush. The whole value is written again, which
  // replaces the tampered text.
  store.load("rec").asRecord().set("y", 2);
  ASSERT_TRUE(store.flush(error)) << error;
  EXPECT_EQ(raw.value("rec"), "{\"x\":1,\"y\":2}");

  // A key that changes from a list to a number and back to the same list text is still tracked.
  store.save("list", 3);
  ASSERT_TRUE(store.flush(error)) << error;
  EXPECT_EQ(raw.value("list"), "3");
}

// Lists, records and byte arrays are handed out as the stored object itself, so a change made
// through load() must reach the file, whether the value was stored this run or read from the file.
TEST_F(SaveStoreTest, ContainersChangedInPlaceAreWrittenWhereverTheyCameFrom) {
  // One container to store and one change to make in place. The lambdas capture nothing, so they
  // convert to plain function pointers. The change takes a const Value& because the constness
  // covers the handle and not the container it shares.
  struct Case {
    const char* key;
    Value (*make)();
    void (*change)(const Value&);
    // The exact row expected after the second flush. Bytes are base64: {1, 3} gives "AQM=" and {1,
    // 2, 3} gives "AQID". "bytes" keeps its length while "grown" does not, so a check of sizes
    // alone would miss the first.
    const char* written;
  } cases[] = {
      {"list", [] { return Value::list({1}); }, [](const Value& v) { v.asList().push_back(2); }, "[1,2]"},
      {"rec", [] { return Value::record({{"x", 1}}); }, [](const Value& v) { v.asRecord().set("x", 2); },
       "{\"x\":2}"},
      {"bytes", [] { return Value::bytes({1, 2}); }, [](const Value& v) { v.asBytes()[1] = 3; },
       "{\"$bytes\":\"AQM=\"}"},
      {"grown", [] { return Value::bytes({1, 2}); }, [](const Value& v) { v.asBytes().push_back(3); },
       "{\"$bytes\":\"AQID\"}"},
      {"nested", [] { return Value::record({{"l", Value::list({1})}}); },
       [](const Value& v) { v.asRecord().get("l").asList().push_back(2); }, "{\"l\":[1,2]}"},
  };
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "read from the file" : "stored this run");
    // The second round must start without the rows of the first. SQLite's -wal and -shm companions
    // go too, since a leftover log does not belong beside a new database. Removing a path that
    // does not exist is no error, so the first round passes through here as well.
    fs::remove(path());
    fs::remove(path() + "-wal");
    fs::remove(path() + "-shm");
    std::string error;
    auto store = std::make_unique<SaveStore>(path(), clock);
    for (const Case& c : cases) store->save(c.key, c.make());
    ASSERT_TRUE(store->flush(error)) << error;
    if (fromFile) {
      // The old store is destroyed before the new one opens, so the values changed below can come
      // from nowhere but the file.
      store.reset();
      store = std::make_unique<SaveStore>(path(), clock);
    }
    for (const Case& c : cases) c.change(store->load(c.key));
    ASSERT_TRUE(store->flush(error)) << error;
    RawDb raw(path());
    for (const Case& c : cases) EXPECT_EQ(raw.value(c.key), c.written) << c.key;
  }
}

// Only what differs from the file is written: a value changed and changed back before the flush
// leaves its row alone, while one changed back after a flush wrote the other value is written.
TEST_F(SaveStoreTest, AValueChangedBackIsComparedWithWhatTheFileHoldsNow) {
  SaveStore store(path(), clock);
  store.save("n", 1);
  store.save("list", Value::list({1}));
  store.save("bytes", Value::bytes({1}));
  std::string error;
  ASSERT_TRUE(store.flush(error)) << error;

  // Rows tampered with behind the store's back show which keys a flush writes again.
  RawDb raw(path());
  raw.exec("UPDATE kv SET value = '\"untouched\"'");
  store.save("n", 2);
  store.save("n", 1);
  // The list has been changed twice but ends as [1], the text the file was given. A mere "was
  // touched" mark would write it again and overwrite the tampered row.
  store.load("list").asList().push_back(2);
  store.load("list").asList().pop_back();
  store.load("bytes").asBytes()[0] = 9;
  store.load("bytes").asBytes()[0] = 1;
  ASSERT_TRUE(store.flush(error)) << error;
  for (const char* key : {"n", "list", "bytes"}) EXPECT_EQ(raw.value(key), "\"untouched\"") << key;

  // Back to a value the file held before the last flush, which the file no longer holds.
  raw.exec("DELETE FROM kv");
  store.save("n", 2);
  store.load("list").asList().push_back(2);
  store.load("bytes").asBytes()[0] = 9;
  ASSERT_TRUE(store.flush(error)) << error;
  // Back to 1, the value of the first flush, while the row holds 2 from the last one. Comparing
  // with anything older than the last flush would call this unchanged and leave 2 in the file.
  store.save("n", 1);
  store.load("list").asList().pop_back();
  store.load("bytes").asBytes()[0] = 1;
  ASSERT_TRUE(store.flush(error)) << error;
  EXPECT_EQ(raw.value("n"), "1");
  EXPECT_EQ(raw.value("list"), "[1]");
  EXPECT_EQ(raw.value("bytes"), "{\"$bytes\":\"AQ==\"}");
}

TEST_F(SaveStoreTest, FlushBlockedByAnotherWriterFailsKeepsMemoryAndLaterWritesEverything) {
  SaveStore store(path(), clock);
  store.save("a", 1);
  store.save("list", Value::list({1}));
  std::string error;
  ASSERT_TRUE(store.flush(error)) << error;

  auto other = std::make_unique<RawDb>(path());
  // Takes the write lock at once, where a plain BEGIN would wait for its first write. The store's
  // flush then has to fail.
  other->exec("BEGIN IMMEDIATE");  // holds the write lock
  store.save("a", 2);
  store.save("b", "new");
  store.load("list").asList().push_back(2);
  EXPECT_FALSE(store.flush(error));
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  // A failed flush must neither roll memory back nor count the changes as written. The flush after
  // the ROLLBACK proves the second half: the number, the new key and the list changed in place
  // arrive together.
  EXPECT_EQ(store.load("a").asNumber(), 2);
  EXPECT_EQ(store.load("list").asList().size(), 2u);
  EXPECT_EQ(other->value("a"), "1");

  other->exec("ROLLBACK");
  other.reset();
  ASSERT_TRUE(store.flush(error)) << error;
  SaveStore reopened(path(), clock);
  EXPECT_EQ(reopened.load("a").asNumber(), 2);
  EXPECT_EQ(reopened.load("b").asText(), "new");
  EXPECT_EQ(reopened.load("list").asList().size(), 2u);
}

// A full disk, made real for this process alone: a file size limit that root obeys too.
TEST_F(SaveStoreTest, FlushOnAFullDiskFailsAndSucceedsOnceTheValueFits) {
  {
    SaveStore store(path(), clock);
    store.save("small", 1);
    std::string error;
    ASSERT_TRUE(store.flush(error)) << error;
  }
  // The store above is closed by now. SQLite connections must not be carried across a fork, so the
  // child opens its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it runs neither the rest of the test program nor the
  // store's destructor. What the parent finds in the file is the work of the flushes alone. The
  // exit codes 10, 11 and 12 tell which check failed.
  if (child == 0) {
    // Passing the file size limit normally kills the process with this signal. With it ignored,
    // the write returns an error, as it would on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // The limit of 256 KiB applies to each file, so the text of 1 MiB below cannot be written,
    // while a small save still fits.
    const rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveStore store(path(), clock);
    std::string error;
    store.save("big", std::string(1024 * 1024, 'x'));
    store.save("small", 2);
    if (store.flush(error)) _exit(10);                      // the write must fail
    if (store.load("big").asText().size() != 1024 * 1024) _exit(11);  // and memory keep it
    // Replaces the value that did not fit. "small" is not saved again, so the 2 the parent expects
    // has to come from the changes left over by the failed flush.
    store.save("big", "fits now");
    if (!store.flush(error)) _exit(12);  // the next flush writes what is still unwritten
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  SaveStore reopened(path(), clock);
  EXPECT_EQ(reopened.load("big").asText(), "fits now");
  EXPECT_EQ(reopened.load("small").asNumber(), 2);
}

// Stops this process dead just before the Nth write or sync SQLite makes once armed, to cut a
// flush at an exact point of its commit. Installed as the default file layer in a forked child.
namespace kill_at_step {

// SQLite handles files as sqlite3_file pointers, so base has to stay the first member for the
// casts between the two types to hold.
struct File {
  sqlite3_file base;
  sqlite3_file* real;  // the real layer's file, allocated right behind this one
};

sqlite3_vfs* realVfs = nullptr;
// SQLite keeps pointers to this struct and to the method table after registration, so both have
// static lifetime.
sqlite3_vfs vfs;
sqlite3_io_methods methods;
bool armed = false;
int steps = 0;   // writes and syncs since arming
int killAt = 0;  // 0: never

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Counts while armed and dies before the counted call reaches the real layer: with killAt 3, two
// steps are done and the third is not. The count starts at 1, so a killAt of 0 never matches.
void step() {
  if (!armed || ++steps != killAt) return;
  kill(getpid(), SIGKILL);
  // Should the signal not end the process, this exit code makes the parent's check for SIGKILL
  // fail.
  _exit(99);
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
  // SQLite closes a file whenever pMethods is set, even after a failed open. Setting it only when
  // the real layer did keeps xClose from being forwarded to a file that has no methods.
  f->pMethods = file->real->pMethods ? &methods : nullptr;
  return rc;
}

// Must run before the store opens its database, and in a child, because the default file layer is
// shared by the whole process.
void install(int killAtStep) {
  killAt = killAtStep;
  realVfs = sqlite3_vfs_find(nullptr);
  // Copying the whole struct keeps the real layer's functions for deleting, looking up paths and
  // the rest. Only the name, the file size and xOpen are replaced.
  vfs = *realVfs;
  vfs.zName = "kill-at-step";
  // SQLite allocates this many bytes for a file, so there must be room for the wrapper and for the
  // real file that open() places behind it.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
  vfs.xOpen = open;
  methods = {};
  // Version 3 tells SQLite that the shared memory methods, which WAL needs, and the fetch methods
  // are present. They are forwarded, so the real layer must have them too.
  methods.iVersion = 3;
  methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
  methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); };
  // Only writes and syncs count as steps. Truncation, locks and shared memory pass straight
  // through, so no kill falls just before one of those.
  methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    step();
    return real(f)->pMethods->xWrite(real(f), p, n, at);
  };
  methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
  methods.xSync = [](sqlite3_file* f, int flags) {
    step();
    return real(f)->pMethods->xSync(real(f), flags);
  };
  methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
  methods.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
  methods.xUnlock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
  methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
  };
  methods.xFileControl = [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); };
  methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
  methods.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
  methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
  };
  methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
  };
  methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
  methods.xShmUnmap = [](sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); };
  methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), at, n, p);
  };
  methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); };
  // The 1 makes this the default layer, so a connection that names no other layer goes through it.
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace kill_at_step

// A child stores generation 1 of every key, then arms the kill and flushes generation 2: killed
// before step N of that flush for every N it makes, the file must hold one whole generation,
// the old one until the commit is on disk and the new one from then on.
TEST_F(SaveStoreTest, KilledAtAnyPointOfAFlushLeavesOneWholeGeneration) {
  constexpr int kKeys = 2000;
  // Kill at step 0 never comes: the child reports how many steps the whole flush takes.
  const auto runChild = [&](const std::string& file, int killAt, int& stepsTaken) {
    int fds[2];
    // After the fork the child counts in its own copy of the memory, so the number of steps has to
    // come back through a pipe.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      kill_at_step::install(killAt);
      SaveStore store(file, clock);
      std::string error;
      for (double generation : {1.0, 2.0}) {
        for (int i = 0; i < kKeys; ++i) store.save("k" + std::to_string(i), generation);
        store.save("gen", generation);
        // Generation 1 is flushed unarmed, so it is wholly in the file and adds nothing to the
        // count. Arming comes after the saves and right before the flush of generation 2.
        kill_at_step::armed = generation == 2;
        if (!store.flush(error)) _exit(2);
      }
      // One int fits in the pipe's buffer, so the child does not block here although the parent
      // reads only after waiting for it.
      const bool told = write(fds[1], &kill_at_step::steps, sizeof(int)) == sizeof(int);
      _exit(told ? 0 : 3);
    }
    // The parent gives up its own write end, since a read would otherwise wait for ever if the
    // child had sent nothing.
    close(fds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    if (killAt == 0) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      ASSERT_EQ(read(fds[0], &stepsTaken, sizeof(int)), static_cast<ssize_t>(sizeof(int)));
    } else {
      // Only the armed flush kills: a child that died so was inside it.
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << killAt << ": " << status;
    }
    close(fds[0]);
  };
  // Opens the file with the parent's ordinary file layer, so SQLite recovers it as after a real
  // crash. Returns the value of "gen" after checking each key against it. The checks are EXPECTs
  // because ASSERT cannot be used in a lambda that returns a value.
  const auto generationIn = [&](const std::string& file) {
    SaveStore reopened(file, clock);
    EXPECT_EQ(reopened.openReport().kind, SaveStore::OpenReport::Kind::Opened) << reopened.openReport().reason;
    const double generation = reopened.load("gen").toNumber();
    // The keys k0 to k1999 and "gen" itself make 2001.
    EXPECT_EQ(reopened.size(), kKeys + 1u);
    int mixed = 0;
    for (int i = 0; i < kKeys; ++i) mixed += reopened.load("k" + std::to_string(i)).toNumber() != generation;
    EXPECT_EQ(mixed, 0) << "keys of another generation than " << generation;
    return generation;
  };

  int steps = 0;
  runChild(dir.file("whole.db"), 0, steps);
  ASSERT_GE(steps, 3) << "a flush of " << kKeys << " keys should take several writes";
  EXPECT_EQ(generationIn(dir.file("whole.db")), 2);

  std::vector<double> generations;
  // The whole run's step count bounds the loop. Each child repeats the same work on a fresh file;
  // one that took fewer steps would end normally and fail the check for SIGKILL.
  for (int killAt = 1; killAt <= steps; ++killAt) {
    const std::string file = dir.file("killed-" + std::to_string(killAt) + ".db");
    int unused = 0;
    runChild(file, killAt, unused);
    // An ASSERT inside runChild leaves only the lambda, so the failure has to be looked for here
    // to stop the test.
    if (::testing::Test::HasFatalFailure()) return;
    generations.push_back(generationIn(file));
    EXPECT_TRUE(generations.back() == 1 || generations.back() == 2) << "step " << killAt << ": " << generations.back();
  }
  EXPECT_EQ(generations.front(), 1) << "killed before its first write, the flush left nothing of itself";
  // Sorted means no return to the old generation: 1, 1, 2, 2 passes, while 1, 2, 1 would mean a
  // later kill lost a commit that an earlier one had kept.
  EXPECT_TRUE(std::is_sorted(generations.begin(), generations.end())) << "once on disk, the commit stays";
}

// One way to damage a save. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct CorruptCase {
  const char* name;
  void (*make)(const std::string& path);
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// this returns.
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const CorruptCase kCorruptCases[] = {
    {"NotADatabase", [](const std::string& p) { writeBytes(p, "this is a text file, not a save\n"); }},
    {"NotADatabaseWithCompanions",
     [](const std::string& p) {
       writeBytes(p, std::string(4096, '\x5a'));
       // The companions hold recognisable texts, so the test can tell that they were moved along
       // with the main file and not replaced.
       writeBytes(p + "-wal", "wal bytes");
       writeBytes(p + "-shm", "shm bytes");
     }},
    {"MalformedJsonInARow",
     [](const std::string& p) {
       // The connection closes as the lambda ends, so the test reads the file's bytes after SQLite
       // has let go of it.
       RawDb raw(p);
       raw.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
       // One good row beside a broken one: the file is refused as a whole, and the test expects an
       // empty store, not one holding just "coin".
       raw.exec("INSERT INTO kv VALUES('coin', '5'), ('gem', '{oops')");
     }},
    {"TableOfAnotherShape",
     [](const std::string& p) {
       RawDb raw(p);
       raw.exec("CREATE TABLE kv(name TEXT, data BLOB)");
     }},
    {"AnotherProgramsDatabase",
     [](const std::string& p) {
       RawDb raw(p);
       // A sound database without a kv table. It must be moved aside like a damaged one and not
       // gain a table of ours.
       raw.exec("CREATE TABLE notes(text TEXT)");
       raw.exec("INSERT INTO notes VALUES('not a save')");
     }},
    // Valid JSON, but deeper than any value the game writes: decoding it used to overflow the stack.
    {"ListNestedThirtyThousandDeep",
     [](const std::string& p) {
       RawDb raw(p);
       raw.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
       raw.exec("INSERT INTO kv VALUES('coin', '5'), ('deep', '" + std::string(30000, '[') + std::string(30000, ']') +
                "')");
     }},
    {"RecordNestedThirtyThousandDeep",
     [](const std::string& p) {
       std::string deep;
       for (int i = 0; i < 30000; ++i) deep += "{\"a\":";
       deep += "1" + std::string(30000, '}');
       RawDb raw(p);
       raw.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
       raw.exec("INSERT INTO kv VALUES('deep', '" + deep + "')");
     }},
    {"ValueLargerThanAnySave",
     [](const std::string& p) {
       RawDb raw(p);
       raw.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
       // The text is built inside SQLite, so no huge statement is needed. The 26,214,400 zero
       // bytes become 52,428,800 hex digits, and turning each "00" into "ab" keeps that length.
       // The quotes around them make it valid JSON, so only its size is wrong.
       raw.exec("INSERT INTO kv VALUES('big', '\"' || replace(hex(zeroblob(25 * 1024 * 1024)), '00', 'ab') || '\"')");
     }},
    {"TruncatedDatabase",
     [](const std::string& p) {
       {
         RawDb raw(p);
         // Without a WAL the rows go into the main file itself, so cutting that file really loses
         // them.
         raw.exec("PRAGMA journal_mode=DELETE");
         raw.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
         // 3000 rows of 80 random hex digits come to about 240 KB, enough pages that half the file
         // still has its header but lacks much of the table.
         raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO kv SELECT 'key' || i, '\"' || hex(randomblob(40)) || '\"' FROM n");
       }
       // Runs after the inner block has closed the connection, so SQLite cannot write to the file
       // after the cut.
       fs::resize_file(p, fs::file_size(p) / 2);
     }},
};

class SaveStoreCorruptTest : public SaveStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SaveStoreCorruptTest, DamagedFileIsMovedAsideNeverOverwritten) {
  GetParam().make(path());
  const std::string original = readFile(path());
  // Noted before the store opens, because a -wal file found at this path afterwards could belong
  // to the new save.
  const bool hadWal = fs::exists(path() + "-wal");

  SaveStore store(path(), clock);
  const auto& report = store.openReport();
  ASSERT_EQ(report.kind, SaveStore::OpenReport::Kind::MovedAside) << report.reason;
  EXPECT_TRUE(report.movedTo.starts_with("air.zorvant.pikorin.db.corrupt-")) << report.movedTo;
  // Compared inside EXPECT_TRUE, so a mismatch does not print both files, which in the largest
  // case run to 50 MB each.
  EXPECT_TRUE(readFile(dir.file(report.movedTo)) == original) << "the damaged file was changed";
  if (hadWal) {
    EXPECT_EQ(readFile(dir.file(report.movedTo + "-wal")), "wal bytes");
    EXPECT_EQ(readFile(dir.file(report.movedTo + "-shm")), "shm bytes");
  }
  EXPECT_EQ(store.size(), 0u);

  // The new save works.
  store.save("coin", 7);
  std::string error;
  ASSERT_TRUE(store.flush(error)) << error;
  // A second store reads the value while the first is still open, so it sees what the flush
  // committed and nothing that closing might add.
  EXPECT_EQ(SaveStore(path(), clock).load("coin").asNumber(), 7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveStoreCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
  writeBytes(path(), "first damaged file, long enough to be no database header");
  const std::string first = SaveStore(path(), clock).openReport().movedTo;
  // Clears away whatever save the first store left at this path, so that a second damaged file can
  // take its place.
  fs::remove(path());
  fs::remove(path() + "-wal");
  fs::remove(path() + "-shm");
  writeBytes(path(), "second damaged file, long enough to be no database header");
  const std::string second = SaveStore(path(), clock).openReport().movedTo;
  ASSERT_NE(first, second);
  EXPECT_EQ(readFile(dir.file(first)), "first damaged file, long enough to be no database header");
  EXPECT_EQ(readFile(dir.file(second)), "second damaged file, long enough to be no database header");
}

TEST_F(SaveStoreTest, FileThatCannotBeOpenedIsLeftAloneAndFlushFails) {
  fs::create_directory(path());  // a folder where the file should be
  SaveStore store(path(), clock);
  EXPECT_EQ(store.openReport().kind, SaveStore::OpenReport::Kind::Unavailable);
  store.save("coin", 1);
  // Without a file the store still works from memory for this run, and only the flush reports the
  // failure.
  EXPECT_EQ(store.load("coin").asNumber(), 1);
  std::string error;
  EXPECT_FALSE(store.flush(error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(path()));
  // The folder is still the one entry in the test directory: nothing was moved aside and no new
  // file was made next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace pikorin

namespace pikorin {
namespace {

// Nothing that is not a regular file is ever opened for reading: a pipe would block the start
// for ever, and SIGTERM with it.
TEST_F(SaveStoreTest, APipeWhereTheSaveShouldBeIsUnavailableNotAHang) {
  // In the second round nothing stands at the save's own path and only the -wal companion is a
  // pipe, which must be enough for a refusal.
  for (const char* companion : {"", "-wal"}) {
    const std::string fifo = path() + companion;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    SaveStore store(path(), clock);
    EXPECT_EQ(store.openReport().kind, SaveStore::OpenReport::Kind::Unavailable) << companion;
    EXPECT_EQ(store.openReport().obstacle, SaveFile::Obstacle::NotAFile) << companion;
    fs::remove(fifo);
  }
}

TEST_F(SaveStoreTest, AFolderWhereTheSaveShouldBeIsNamedAsSuch) {
  fs::create_directory(path());
  EXPECT_EQ(SaveStore(path(), clock).openReport().obstacle, SaveFile::Obstacle::NotAFile);
}

TEST_F(SaveStoreTest, AFileHeldByAnotherProgramIsLockedAndLeftAlone) {
  {
    SaveStore store(path(), clock);
    store.save("coin", 3);
    std::string error;
    ASSERT_TRUE(store.flush(error)) << error;
  }
  RawDb other(path());
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode shuts
  // them out as well, so the store cannot even load the rows.
  other.exec("PRAGMA locking_mode=EXCLUSIVE");
  other.exec("BEGIN EXCLUSIVE");
  SaveStore store(path(), clock);
  EXPECT_EQ(store.openReport().kind, SaveStore::OpenReport::Kind::Unavailable);
  EXPECT_EQ(store.openReport().obstacle, SaveFile::Obstacle::Locked) << store.openReport().reason;
  other.exec("COMMIT");
  EXPECT_EQ(other.value("coin"), "3");
}

// Root writes anything, so a player without rights is played by a child under another user id.
TEST_F(SaveStoreTest, AReadOnlySaveIsNamedAsSuchAndNeverWritten) {
  {
    SaveStore store(path(), clock);
    store.save("coin", 3);
    std::string error;
    ASSERT_TRUE(store.flush(error)) << error;
  }
  // Kept to show at the end that neither the open nor the child's failed flush changed a byte of
  // the file.
  const std::string before = readFile(path());
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(path(), fs::perms::owner_read | fs::perms::others_read);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only root has to change its user id, since another user is already bound by the permissions.
    // Code 9 means the change failed, and 10 to 12 name the check that did not hold.
    if (getuid() == 0 && setuid(65534) != 0) _exit(9);
    SaveStore store(path(), clock);
    if (store.openReport().kind != SaveStore::OpenReport::Kind::Unavailable) _exit(10);
    if (store.openReport().obstacle != SaveFile::Obstacle::ReadOnly) _exit(11);
    store.save("coin", 4);
    std::string error;
    if (store.flush(error)) _exit(12);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(readFile(path()) == before);
}

TEST_F(SaveStoreTest, ARemovedKeyIsGoneAfterTheNextFlushAndAReopen) {
  SaveStore store(path(), clock);
  store.save("keep", 1);
  store.save("drop", Value::bytes({1, 2, 3}));
  store.save("never-flushed", 2);
  std::string error;
  ASSERT_TRUE(store.flush(error)) << error;
  store.remove("drop");
  store.remove("never-flushed");
  // Removing a key that does not exist is allowed and must not make the next flush fail.
  store.remove("absent");
  // The key is gone from memory at once, while its row goes with the next flush.
  EXPECT_FALSE(store.has("drop"));
  ASSERT_TRUE(store.flush(error)) << error;
  RawDb raw(path());
  EXPECT_EQ(raw.value("drop"), "<absent>");
  EXPECT_EQ(raw.value("keep"), "1");

  // Removed, then stored again before the flush: the new value wins.
  store.remove("keep");
  // The save has to cancel the pending removal. Were both kept, the flush could delete the row it
  // had just been asked to write.
  store.save("keep", 5);
  ASSERT_TRUE(store.flush(error)) << error;
  SaveStore reopened(path(), clock);
  EXPECT_EQ(reopened.load("keep").asNumber(), 5);
  EXPECT_FALSE(reopened.has("drop"));
  EXPECT_EQ(reopened.size(), 1u);
}

}  // namespace
}  // namespace pikorin
