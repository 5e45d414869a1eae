// Seeded mutants of the shipped content files through the loaders, in process: byte flips,
// truncations, duplicated and deleted spans, deep nesting, huge numbers, NaN-like tokens, values of
// the wrong type, removed and unknown fields, overlong lists. Each mutant must be taken or refused
// with a message naming the file; an exception out of a loader fails the test, a crash (a signal)
// fails the whole binary and prints the seed of the mutant it was trying.
//
// `make test` tries kDefaultMutants of each file. A longer run:
//   PARKBAY_FUZZ_MUTANTS=100000 build/tests/test_content --gtest_filter='*ContentFuzz*'
// PARKBAY_FUZZ_SEED=S starts from other seeds; a failure names the seed that reproduces it.
#include "CarTestData.h"
#include "content/data/CarDataLoader.h"
#include "content/data/LevelDataLoader.h"
#include "content/data/ShopDataLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

namespace pb::test {
namespace {

using nlohmann::json;
// Run count for each content file when PARKBAY_FUZZ_MUTANTS is unset or empty.
constexpr int kDefaultMutants = 300;

// --- the seed of the mutant being tried, for a crash report ---

volatile std::sig_atomic_t gTrying = 0;
// A signal handler may portably read objects of this type. The test stores the seed before it
// raises gTrying, so the handler never prints a seed that was not set.
volatile std::sig_atomic_t gTryingSeed = 0;

// Works from a stack buffer and write() alone, since the heap and the streams may be in any state
// after a crash.
void reportCrash(int signal) {
    if (gTrying) {
        // The prefix takes 44 characters, a 64-bit number at most 20 and the line end one, so 96
        // bytes hold the whole line.
        char buf[96] = "content fuzz: crashed on the mutant of seed ";
        std::size_t n = 0;
        while (buf[n])
            ++n;
        char digits[24];
        int d = 0;
        // Digits come out lowest first: 305 is stored as 5, 0, 3 and copied backwards below. The d
        // == 0 test makes seed 0 print one digit instead of none.
        for (auto v = static_cast<unsigned long>(gTryingSeed); d == 0 || v; v /= 10)
            digits[d++] = static_cast<char>('0' + v % 10);
        while (d)
            buf[n++] = digits[--d];
        buf[n++] = '\n';
        [[maybe_unused]] const auto written = ::write(2, buf, n);
    }
    // With the default action back, raising the same signal ends the process by that signal, so
    // whoever started the binary still sees a crash and not a normal exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// An unset or empty variable gives the fallback. Text that does not begin with a number gives 0
// through atoi, not the fallback.
int fromEnv(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// --- mutations ---

using Rng = std::mt19937;

// Uniform in 0 to n - 1. For n == 0 the bound n - 1 would wrap round to the largest size_t, so
// that case returns 0 without drawing. The standard does not fix the distribution's algorithm, so
// a seed may give another mutant under another standard library.
std::size_t below(Rng& rng, std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

// Returns a reference into the caller's array, so a caller with a local array must copy the item
// before it returns, as oddValue does.
template <typename T, std::size_t N> const T& pick(Rng& rng, const T (&items)[N]) {
    return items[below(rng, N)];
}

// nested(2) is "[[]]": balanced, so it is valid JSON and the depth alone can be the reason to
// refuse it.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Every place in `node`, as JSON pointers (the shipped files are shallow).
void collect(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // The node goes in before its children, so the list holds at least the root, whose pointer is
    // empty. mutateTree relies on this when it picks a place.
    out.push_back(at);
    if (node.is_object())
        for (const auto& item : node.items())
            collect(item.value(), at / item.key(), out);
    else if (node.is_array())
        for (std::size_t i = 0; i < node.size(); ++i)
            collect(node[i], at / i, out);
}

json oddValue(Rng& rng) {
    // A braced list of pairs that begin with text becomes an object, so the entry with "kind" is
    // {"kind": "cone"}, while {1, 2} is an array. The integers step just outside 32 bits on both
    // sides, and 1e308 fits a double but not a float.
    const json values[] = {nullptr,
                           true,
                           false,
                           0,
                           -1,
                           1e308,
                           -1e308,
                           2147483648LL,
                           -2147483649LL,
                           18446744073709551615ULL,
                           "",
                           "x",
                           "#12",
                           std::string(300, 'q'),
                           json::array(),
                           json::object(),
                           {1},
                           {1, 2},
                           {1e300, -1e300},
                           {1, 2, 3},
                           {{"kind", "cone"}},
                           json::parse(nested(30))};
    return pick(rng, values);
}

// Changes the parsed document: a value of another type, a field removed or added, a list grown.
void mutateTree(json& doc, Rng& rng) {
    // The pointers hold for the tree as it is now. Each call makes one change and the next call
    // collects again, so no stale place is followed.
    std::vector<json::json_pointer> places;
    collect(doc, json::json_pointer(), places);
    const json::json_pointer at = places[below(rng, places.size())];
    // The pointer came from this same tree, so the lookup finds an existing value and adds none.
    json& node = doc[at];
    switch (below(rng, 5)) {
    case 0:
        node = oddValue(rng);
        break;
    case 1:
        // The root has no parent to be removed from, so it is left alone. An object erases by key
        // and a list by index, the pointer's last part being text such as "2". The cast gives both
        // branches type void, as the list's erase returns nothing. After this, node refers to a
        // removed value and must not be used.
        if (!at.empty())
            doc[at.parent_pointer()].is_object()
                ? static_cast<void>(doc[at.parent_pointer()].erase(at.back()))
                : doc[at.parent_pointer()].erase(std::stoul(at.back()));
        break;
    case 2:
        if (node.is_object())
            node["unknown" + std::to_string(below(rng, 1000))] = oddValue(rng);
        break;
    case 3:
        // Adds 1 to 100 copies of the list's own items, drawn from the list as it grows. An empty
        // list has nothing to copy.
        if (node.is_array() && !node.empty())
            for (std::size_t n = 1 + below(rng, 100); n > 0; --n)
                node.push_back(node[below(rng, node.size())]);
        break;
    default:
        // Assignment takes its argument by value, so the copy is complete before the old value
        // goes. A place can therefore receive its own parent or one of its own children.
        node = doc[places[below(rng, places.size())]];
        break;
    }
}

// Where a number starts and ends in `text` near `from`, if there is one after it.
bool findNumber(const std::string& text, std::size_t from, std::size_t& start, std::size_t& end) {
    // Searches the raw text, so digits inside keys and quoted texts count as well.
    start = text.find_first_of("0123456789", from);
    if (start == std::string::npos)
        return false;
    // Walks back to the first character of the number when the search began in its middle: in
    // "-12.5", starting at the 5, start ends up on the minus sign.
    while (start > 0 && std::string("-+.eE0123456789").find(text[start - 1]) != std::string::npos)
        --start;
    // The end is one past the last character, so end - start is the length to replace.
    end = start;
    while (end < text.size() && std::string("-+.eE0123456789").find(text[end]) != std::string::npos)
        ++end;
    return true;
}

// Changes the text: bytes, spans, and numbers swapped for odd tokens or deep nesting.
void mutateText(std::string& text, Rng& rng) {
    // Some tokens are valid JSON but out of range, such as 1e400 for a double or
    // 18446744073709551616, one past the largest 64-bit unsigned value. Others, such as NaN, 0x10,
    // +1 and 01, are not JSON numbers. The last one is a quoted text that is not valid UTF-8.
    static const char* const kTokens[] = {"1e400",
                                          "-1e400",
                                          "1e-400",
                                          "18446744073709551616",
                                          "-9223372036854775809",
                                          "99999999999999999999999999999999",
                                          "3.4028236e38",
                                          "1e39",
                                          "-0",
                                          "2147483648",
                                          "NaN",
                                          "nan",
                                          "Infinity",
                                          "-Infinity",
                                          "inf",
                                          "0x10",
                                          "+1",
                                          "01",
                                          "1.",
                                          ".5",
                                          "1e",
                                          "--1",
                                          "\"5\"",
                                          "null",
                                          "true",
                                          "[]",
                                          "{}",
                                          "\"\\u0000\"",
                                          "\"\xC3\x28\""};
    // An earlier truncation may have cut the text to nothing, and the byte changes below need a
    // byte to change.
    if (text.empty())
        return;
    // Values 5 and 6 both reach the default branch, so a number is swapped twice as often as each
    // other change is made.
    switch (below(rng, 7)) {
    case 0: // byte flips
        for (std::size_t n = 1 + below(rng, 8); n > 0; --n)
            text[below(rng, text.size())] ^= static_cast<char>(1 << below(rng, 8));
        break;
    case 1: // random bytes
        for (std::size_t n = 1 + below(rng, 4); n > 0; --n)
            text[below(rng, text.size())] = static_cast<char>(below(rng, 256));
        break;
    case 2:
        // The new length is 0 to size - 1, so at least one byte is lost.
        text.resize(below(rng, text.size()));
        break;
    case 3: { // a span copied elsewhere
        const std::size_t from = below(rng, text.size());
        // substr stops at the end of the text, so the span may be shorter than the 1 to 400 bytes
        // asked for.
        const std::string span = text.substr(from, 1 + below(rng, 400));
        text.insert(below(rng, text.size()), span);
        break;
    }
    case 4: // a span deleted
        text.erase(below(rng, text.size()), 1 + below(rng, 400));
        break;
    default: { // a number replaced by an odd token or by deep nesting
        std::size_t start, end;
        if (!findNumber(text, below(rng, text.size()), start, end))
            break;
        // Depths 62 to 65 lie around the loaders' limit of 64 levels. The levels already open
        // where the number stood are added to them.
        static const std::size_t kDepths[] = {62, 63, 64, 65, 1000, 130000};
        const std::string with =
            below(rng, 4) == 0 ? nested(pick(rng, kDepths)) : std::string(pick(rng, kTokens));
        text.replace(start, end - start, with);
        break;
    }
    }
}

std::string mutant(const json& shipped, Rng& rng) {
    // Works on a copy, so each seed starts from the unchanged shipped document.
    json doc = shipped;
    const std::size_t treeSteps = below(rng, 3);
    for (std::size_t i = 0; i < treeSteps; ++i)
        mutateTree(doc, rng);
    // dump throws on text that is not UTF-8, so the byte damage has to come after it. The tree
    // steps put in valid text only.
    std::string text = doc.dump(below(rng, 2) ? 2 : -1);
    // Without a tree step there are 1 to 3 text steps, otherwise 0 or 1, so every mutant goes
    // through at least one step.
    const std::size_t textSteps = treeSteps == 0 ? 1 + below(rng, 3) : below(rng, 2);
    for (std::size_t i = 0; i < textSteps; ++i)
        mutateText(text, rng);
    return text;
}

// --- the run ---

struct FuzzCase {
    const char* file;
    // A plain function pointer, so the lambdas given below must not capture. Returns true when the
    // text is taken, otherwise the reason is in error.
    bool (*load)(const std::string& text, const std::string& name, std::string& error);
};

void PrintTo(const FuzzCase& c, std::ostream* os) {
    *os << c.file;
}

class ContentFuzz : public ::testing::TestWithParam<FuzzCase> {
  protected:
    void SetUp() override {
        for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
            std::signal(s, reportCrash);
    }
    // The flag is lowered and the default actions return, so a crash in a later test is not blamed
    // on a mutant.
    void TearDown() override {
        gTrying = 0;
        for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
            std::signal(s, SIG_DFL);
    }
};

// Each seed gets its own generator, so a mutant does not depend on those before it. If seed 137
// fails, PARKBAY_FUZZ_SEED=137 with PARKBAY_FUZZ_MUTANTS=1 tries just that one.
TEST_P(ContentFuzz, EveryMutantIsTakenOrRefusedCleanly) {
    const std::string file = GetParam().file;
    std::ifstream in(carDataDir() + "/" + file);
    // A shipped file that cannot be read or parsed throws here, which fails the test before any
    // mutant is made.
    const json shipped = json::parse(in);
    const std::string name = "data/" + file;
    const int mutants = fromEnv("PARKBAY_FUZZ_MUTANTS", kDefaultMutants);
    const int firstSeed = fromEnv("PARKBAY_FUZZ_SEED", 1);
    int taken = 0, failures = 0;
    // Ten failures end the run, so one broken rule does not fill the log with hundreds of alike
    // messages.
    for (int i = 0; i < mutants && failures < 10; ++i) {
        const int seed = firstSeed + i;
        Rng rng(static_cast<Rng::result_type>(seed));
        const std::string text = mutant(shipped, rng);
        std::string error;
        gTryingSeed = seed;
        gTrying = 1;
        try {
            if (GetParam().load(text, name, error)) {
                ++taken;
                continue;
            }
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": " << e.what();
            continue;
        } catch (...) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": an exception that is no std::exception";
            continue;
        }
        // rfind from position 0 is a test for a prefix. An empty message fails it too, so a loader
        // may not refuse without saying why.
        const bool clean = error.rfind(name + ": ", 0) == 0 && error.size() < 400;
        if (!clean) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": unclear refusal: " << error.substr(0, 400);
        }
    }
    gTrying = 0;
    std::cout << "[ fuzz     ] " << file << ": " << mutants << " mutants from seed " << firstSeed
              << ", " << taken << " taken\n";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, ContentFuzz,
    ::testing::Values(
        FuzzCase{"levels.json",
                 [](const std::string& text, const std::string& name, std::string& error) {
                     // The list is thrown away. Passing one makes the loader collect its
                     // unknown-field warnings, so that code meets the mutants as well.
                     JsonFields::Warnings warnings;
                     return LevelDataLoader::parse(text, name, error, &warnings).has_value();
                 }},
        FuzzCase{"cars.json",
                 [](const std::string& text, const std::string& name, std::string& error) {
                     JsonFields::Warnings warnings;
                     return CarDataLoader::parse(text, name, error, &warnings).has_value();
                 }},
        FuzzCase{"shop.json",
                 [](const std::string& text, const std::string& name, std::string& error) {
                     JsonFields::Warnings warnings;
                     return ShopDataLoader::parse(text, name, error, &warnings).has_value();
                 }}),
    [](const auto& test) {
        // GoogleTest allows letters, digits and underscores in these names, so "levels.json"
        // becomes "levels".
        return std::string(test.param.file).substr(0, std::string(test.param.file).find('.'));
    });

} // namespace
} // namespace pb::test
