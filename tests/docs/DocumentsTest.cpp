// The documents against the code they describe: the frame stages, the module table, the layout
// sentences of the README and the handlers the script examples press. The files are read as they are
// when the test runs, so an edit to a document or to the code needs no rebuild to be checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace fh {
namespace {

namespace fs = std::filesystem;

// Turns both sides of a claim into lists or sets of names taken from plain text and compares them,
// so a failure can print the names one side lacks. Text comes in through source(); section(),
// listItem() and sentenceWith() narrow a document to the passage that makes the claim, and
// matches() or backticked() pulls the names out. A passage that is not found adds a failure and
// comes back empty, so the test goes on with nothing to compare. The lookups hang on exact
// headings, phrases and spacing, so rewording a document can fail a test whose facts still hold.
const fs::path& sourceRoot() {
    // Worked out once per run. weakly_canonical folds the ".." away and does not need the whole
    // path to exist.
    static const fs::path root = fs::weakly_canonical(fs::path(FH_TEST_DIR) / "..");
    return root;
}

// An empty file and an unreadable one look the same here: both add a failure and return an empty
// string.
std::string source(const std::string& rel) {
    std::string text = test::readFile(sourceRoot() / rel);
    // EXPECT and not ASSERT, because gtest's fatal checks return from the function without a value
    // and so compile only in functions returning void.
    EXPECT_FALSE(text.empty()) << rel << " could not be read";
    return text;
}

// Returns copies in the order of the text, duplicates kept, so a caller can compare order as well
// as names. Group 0 stands for the whole match.
std::vector<std::string> matches(const std::string& text, const std::regex& re, int group = 1) {
    std::vector<std::string> out;
    // The iterator keeps pointers into `text` and `re`, so both must outlive the loop; the strings
    // pushed are copies and do not depend on them afterwards.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[group].str());
    return out;
}

// Drops order and duplicates, for comparisons where neither counts.
std::set<std::string> asSet(const std::vector<std::string>& v) {
    return {v.begin(), v.end()};
}

// Gives "a, b" for {a, b}, and "(none)" for an empty set so that a failure message never ends in a
// blank.
std::string joined(const std::set<std::string>& s) {
    std::string out;
    for (const auto& x : s)
        out += (out.empty() ? "" : ", ") + x;
    return out.empty() ? "(none)" : out;
}

// What one side names and the other does not, both ways.
std::string difference(const std::string& saidName, const std::set<std::string>& said,
                       const std::string& actualName, const std::set<std::string>& actual) {
    std::set<std::string> missing, extra;
    // set_difference needs sorted ranges, which std::set provides. With said {a, b} and actual {b,
    // c}, this call leaves c as missing and the next leaves a as extra.
    std::set_difference(actual.begin(), actual.end(), said.begin(), said.end(),
                        std::inserter(missing, missing.end()));
    std::set_difference(said.begin(), said.end(), actual.begin(), actual.end(),
                        std::inserter(extra, extra.end()));
    return "missing from " + saidName + ": " + joined(missing) + "; in " + saidName + " but not " +
           actualName + ": " + joined(extra);
}

// A markdown section: from its heading to the next heading of the same or a higher level.
std::string section(const std::string& doc, const std::string& heading) {
    // The newlines on both sides make the heading match as a whole line, so "## One frame" is not
    // found inside "### One frame" or "## One frame more". A heading on the very first line of a
    // document has no newline before it and is not found.
    const std::size_t at = doc.find("\n" + heading + "\n");
    EXPECT_NE(at, std::string::npos) << "no section " << heading;
    // The failure is already recorded; returning here keeps npos out of the arithmetic below.
    if (at == std::string::npos) return {};
    // Keeps the hashes and the space after them: "## One frame" gives "## ", whose size less one
    // is the level, 2.
    const std::string level = heading.substr(0, heading.find(' ') + 1);
    const std::size_t start = at + heading.size() + 2;
    std::size_t end = start;
    // `end` stands on the newline before a candidate heading, so the section returned stops short
    // of that newline.
    while ((end = doc.find("\n#", end)) != std::string::npos) {
        // Counts the run of hashes after the newline, which is the level of the heading found.
        const std::size_t hashes = doc.find_first_not_of('#', end + 1) - (end + 1);
        // For a level 2 section, "# " and "## " end it while "### " stays inside. The space is
        // required so that a line such as "#include" in a code block is not taken for a heading.
        if (hashes <= level.size() - 1 && doc[end + 1 + hashes] == ' ') break;
        // Steps past this newline, or the same "\n#" would be found again without end.
        ++end;
    }
    return doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A markdown list item (its continuation lines included) that begins with `start`.
std::string listItem(const std::string& doc, const std::string& start) {
    // Looks for a dash in the first column, so a nested item is not found by its opening words.
    const std::size_t at = doc.find("\n- " + start);
    EXPECT_NE(at, std::string::npos) << "no list item beginning \"- " << start << "\"";
    if (at == std::string::npos) return {};
    std::size_t end = at + 1;
    // The item runs on while the next line is indented by two spaces; a blank line or a new dash
    // ends it. At the end of the text the compare starts exactly at the size, which is allowed and
    // gives a mismatch.
    while ((end = doc.find('\n', end + 1)) != std::string::npos)
        if (doc.compare(end + 1, 2, "  ") != 0) break;
    // The 3 skips the newline, the dash and the space. When the item is the last thing in the
    // document, the oversized count is cut at the end of the text.
    std::string item = doc.substr(at + 3, end - at - 3);
    // Line breaks and indents become single spaces, so sentenceWith() can find a phrase that the
    // document wraps over two lines.
    static const std::regex spaces("\\s+");
    return std::regex_replace(item, spaces, " ");
}

// The sentence of `text` that holds `words` (sentences end at ". ").
std::string sentenceWith(const std::string& text, const std::string& words) {
    const std::size_t at = text.find(words);
    EXPECT_NE(at, std::string::npos) << "no sentence with \"" << words << "\" in: " << text;
    if (at == std::string::npos) return {};
    // A full stop counts only with a space after it, so the dot in a file name does not split a
    // sentence, but an abbreviation followed by a space does.
    const std::size_t before = text.rfind(". ", at);
    const std::size_t start = before == std::string::npos ? 0 : before + 2;
    // The last sentence of a text has no ". " after it and runs to the end. Otherwise the closing
    // full stop is left out of the result.
    const std::size_t end = text.find(". ", at);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Returns the text between the backticks, in order and without the backticks themselves.
std::vector<std::string> backticked(const std::string& text) {
    static const std::regex re("`([^`]+)`");
    return matches(text, re);
}

// Comments go first because the patterns for the build file stop at the first closing parenthesis:
// one inside a comment would cut a list short, and a call that is commented out would count as
// real.
std::string withoutComments(const std::string& cmake) {
    static const std::regex comment("#[^\n]*");
    return std::regex_replace(cmake, comment, "");
}

// ---------------------------------------------------------------------------------------------------
// The frame

std::vector<std::string> frameStagesInCode() {
    const std::string app = source("src/platform/core/App.h");
    // The body may hold no closing brace, so the match ends at the enum's own.
    static const std::regex body("enum class FrameStage \\{([^}]*)\\}");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(app, m, body)) << "no FrameStage enum in App.h";
    // A name counts when a comma follows it directly, the last member included.
    static const std::regex name("([A-Za-z]+),");
    // The match points into `app`, and this copy gives matches() a string of its own. With no enum
    // found it is empty, the list comes back empty and the caller's ASSERT stops the test.
    const std::string members = m[1].str();
    return matches(members, name);
}

TEST(Documents, TheFrameStagesAreWrittenAsTheEnumHasThem) {
    const std::vector<std::string> stages = frameStagesInCode();
    ASSERT_FALSE(stages.empty());

    // The comment above the enum, where the order is written once.
    const std::string app = source("src/platform/core/App.h");
    // The enum is known to be there, since its stages were read above; this keeps what stands
    // before it.
    const std::string comment = app.substr(0, app.find("enum class FrameStage"));
    static const std::regex commentStage("\n//   ([A-Za-z]+) ");
    // Starts at the last "// One frame" line before the enum, so earlier comments add no names;
    // without that line substr throws and the test fails. Comparing vectors checks the order as
    // well as the names.
    EXPECT_EQ(matches(comment.substr(comment.rfind("\n// One frame")), commentStage), stages)
        << "src/platform/core/App.h: the comment above FrameStage lists other stages than the enum";

    const std::string frame = section(source("docs/architecture.md"), "## One frame");
    // The numbers themselves are not compared, just the order in which the items stand.
    static const std::regex listed("\n[0-9]+\\. `([A-Za-z]+)`");
    EXPECT_EQ(matches(frame, listed), stages)
        << "docs/architecture.md, \"One frame\": the numbered stages differ from FrameStage in App.h";

    // Every stage a hook is said to join is one.
    static const std::regex hookedAt("\\sat\\s+`([A-Za-z]+)`");
    // The pattern allows a line break on either side of "at", so a wrapped sentence is still
    // checked.
    for (const std::string& s : matches(frame, hookedAt))
        EXPECT_NE(std::find(stages.begin(), stages.end(), s), stages.end())
            << "docs/architecture.md, \"One frame\": a hook joins `" << s << "`, which is no FrameStage";
}

// ---------------------------------------------------------------------------------------------------
// The modules

struct Module {
    // Kept in order, so a table row must list the folders in the order of DIRS; the two sets below
    // ignore order.
    std::vector<std::string> folders;
    std::set<std::string> buildsOn;   // other modules, without the fh_ prefix
    std::set<std::string> libraries;  // CMake targets from outside
};

// Reads the build file as text, without running CMake, so conditions and variables are not
// evaluated and both branches of an if() count.
std::map<std::string, Module> modulesInCode() {
    const std::string cmake = withoutComments(source("src/CMakeLists.txt"));
    std::map<std::string, Module> modules;
    // For example, "fh_module(fh_a DIRS a a/b DEPS fh_c X::Y)" gives module a with folders a and
    // a/b, building on c and using library X::Y.
    static const std::regex call("fh_module\\(\\s*fh_([a-z_]+)\\s+DIRS\\s+([^)]*?)\\s+DEPS\\b([^)]*)\\)");
    static const std::regex word("[^\\s]+");
    for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), call); it != std::sregex_iterator();
         ++it) {
        // A module declared twice keeps the folders of the later call and collects the
        // dependencies of both.
        Module& m = modules[(*it)[1].str()];
        m.folders = matches((*it)[2].str(), word, 0);
        for (const std::string& dep : matches((*it)[3].str(), word, 0)) {
            // rfind with position 0 tests for a prefix; substr(3) then drops "fh_" so the name
            // matches the keys of the map and the names in the table.
            if (dep.rfind("fh_", 0) == 0)
                m.buildsOn.insert(dep.substr(3));
            else
                m.libraries.insert(dep);
        }
    }
    // The program: its folder, and the modules it links (the backend module is one the build picks).
    static const std::regex appRoot("fh_include_root\\(foresthunt ([a-z_]+)\\)");
    static const std::regex appLinks("target_link_libraries\\(foresthunt PRIVATE([^)]*)\\)");
    static const std::regex backendChoice("set\\(FH_BACKEND_MODULE fh_([a-z_]+)\\)");
    std::smatch m;
    // This entry exists even when neither pattern below matches, so the map is never empty.
    Module& app = modules["app"];
    if (std::regex_search(cmake, m, appRoot)) app.folders = {m[1].str()};
    if (std::regex_search(cmake, m, appLinks))
        for (const std::string& dep : matches(m[1].str(), word, 0)) {
            // The variable stands for whichever backend the build picks, so each value a set()
            // call gives it is added and the table must list them all.
            if (dep == "${FH_BACKEND_MODULE}") {
                for (const std::string& b : matches(cmake, backendChoice))
                    app.buildsOn.insert(b);
            } else if (dep.rfind("fh_", 0) == 0 && dep != "fh_warnings") {
                // fh_warnings is left out of the modules. Names without the prefix are dropped
                // here rather than stored, so the program's set of libraries stays empty.
                app.buildsOn.insert(dep.substr(3));
            }
        }
    return modules;
}

struct TableRow {
    std::string layer, module;
    Module declared;
};

// The table under "Modules and their dependencies": | layer | module | folders | builds on | libraries |.
std::vector<TableRow> moduleTable() {
    const std::string part = section(source("docs/architecture.md"), "## Modules and their dependencies");
    std::vector<TableRow> rows;
    std::istringstream lines(part);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        // Other tables in the section are passed over until a line begins with these two column
        // names.
        if (line.rfind("| layer | module |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        // The first line that does not begin with a bar ends the table.
        if (line.rfind("|", 0) != 0) break;
        std::vector<std::string> cells;
        std::size_t at = 1, next;
        // A cell ends at a space and a bar. In "| a | b |" the first search finds position 3,
        // which gives "a" from position 2; `at` moves to 5 and the next cell is "b".
        while ((next = line.find(" |", at)) != std::string::npos) {
            cells.push_back(line.substr(at + 1, next - at - 1));
            at = next + 2;
        }
        EXPECT_EQ(cells.size(), 5u) << "docs/architecture.md: a module row without five cells: " << line;
        // A bad row has been reported and is left out, so the indexing below stays within five
        // cells.
        if (cells.size() != 5) continue;
        TableRow row;
        row.layer = cells[0];
        const std::vector<std::string> names = backticked(cells[1]);
        EXPECT_EQ(names.size(), 1u) << "docs/architecture.md: one module a row: " << line;
        if (names.size() != 1) continue;
        row.module = names[0];
        row.declared.folders = backticked(cells[2]);
        row.declared.buildsOn = asSet(backticked(cells[3]));
        // A name counts as a CMake target when it holds "::"; other words in backticks may stand
        // in the cell as explanation.
        for (const std::string& lib : backticked(cells[4]))
            if (lib.find("::") != std::string::npos) row.declared.libraries.insert(lib);
        rows.push_back(row);
    }
    return rows;
}

TEST(Documents, TheModuleTableIsTheOneTheBuildDeclares) {
    const std::map<std::string, Module> code = modulesInCode();
    const std::vector<TableRow> table = moduleTable();
    // The program's entry is there in any case, so more than one means that at least one fh_module
    // call was recognised.
    ASSERT_GT(code.size(), 1u);

    std::set<std::string> inCode, inTable;
    for (const auto& [name, m] : code)
        inCode.insert(name);
    for (const TableRow& r : table)
        inTable.insert(r.module);
    EXPECT_EQ(inTable, inCode) << "docs/architecture.md: "
                               << difference("the module table", inTable, "src/CMakeLists.txt", inCode);

    std::map<std::string, std::size_t> row;
    for (std::size_t i = 0; i < table.size(); ++i)
        row[table[i].module] = i;
    for (const TableRow& r : table) {
        const auto it = code.find(r.module);
        // A row for an unknown module has already failed the comparison of names above.
        if (it == code.end()) continue;
        const Module& m = it->second;
        const std::string where = "docs/architecture.md, the row of `" + r.module + "`: ";
        EXPECT_EQ(r.declared.folders, m.folders)
            << where << "folders under src/ differ from src/CMakeLists.txt (DIRS " << joined(asSet(m.folders))
            << ")";
        EXPECT_EQ(r.declared.buildsOn, m.buildsOn) << where << "builds on " << joined(r.declared.buildsOn)
                                                   << "; src/CMakeLists.txt says " << joined(m.buildsOn);
        EXPECT_EQ(r.declared.libraries, m.libraries) << where << "libraries " << joined(r.declared.libraries)
                                                     << "; src/CMakeLists.txt links " << joined(m.libraries);
        // The rows run from the top down: a module builds only on modules in rows below its own.
        for (const std::string& dep : m.buildsOn)
            if (row.count(dep)) {
                // A larger index is a lower row. Two modules that build on each other cannot both
                // meet this, so a table that passes describes no cycle among its rows.
                EXPECT_GT(row[dep], row[r.module])
                    << where << "it builds on `" << dep << "`, which is listed above it";
            }
    }

    // Only the program builds on a backend module.
    for (const auto& [name, m] : code)
        for (const std::string backend : {"window", "nowindow"})
            if (name != "app") {
                // The two backends are named by hand in the loop, so a further one is checked once
                // it is added there.
                EXPECT_EQ(m.buildsOn.count(backend), 0u)
                    << "src/CMakeLists.txt: `" << name << "` builds on `" << backend
                    << "`; docs/architecture.md says only `app` does";
            }
}

// ---------------------------------------------------------------------------------------------------
// The layout sentences of the README

// Folders under src/ that hold source files of their own, as "platform/core".
std::set<std::string> sourceFolders() {
    // Paths are relative to src/, so src/platform/core/App.h gives "platform/core". A folder that
    // holds nothing but other folders is not listed.
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(sourceRoot() / "src"))
        if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
            out.insert(fs::relative(e.path().parent_path(), sourceRoot() / "src").generic_string());
    return out;
}

// Folders under src/ with a file that includes one of `headers` (an include's start: "SDL", "epoxy/").
std::set<std::string> foldersIncluding(const std::vector<std::string>& headers) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(sourceRoot() / "src")) {
        if (!e.is_regular_file()) continue;
        // Files of any extension are searched, as plain text, so an include inside a comment
        // counts too. "SDL" as a start matches any angle-bracket include that begins with it.
        const std::string text = test::readFile(e.path());
        for (const std::string& h : headers)
            if (text.find("#include <" + h) != std::string::npos)
                out.insert(fs::relative(e.path().parent_path(), sourceRoot() / "src").generic_string());
    }
    return out;
}

std::set<std::string> windowFolders() {
    const auto modules = modulesInCode();
    const auto it = modules.find("window");
    // Without a module called window this is an empty set, and the comparisons that use it report
    // the difference.
    return it == modules.end() ? std::set<std::string>{} : asSet(it->second.folders);
}

// The folders a sentence names in backticks (those that start with `prefix`, without it), and with
// `windowModule` the window module's when the sentence says "the window module".
std::set<std::string> foldersNamedIn(const std::string& sentence, const std::string& prefix = "",
                                     bool windowModule = false) {
    std::set<std::string> out;
    for (std::string b : backticked(sentence)) {
        // Names without the prefix are skipped; the empty default prefix lets every name in
        // backticks through.
        if (b.rfind(prefix, 0) != 0) continue;
        b = b.substr(prefix.size());
        // With prefix "src/", `src/gear/` becomes "gear". The check for empty comes first because
        // back() must not be called on an empty string.
        if (!b.empty() && b.back() == '/') b.pop_back();
        out.insert(b);
    }
    if (windowModule && sentence.find("the window module") != std::string::npos)
        for (const std::string& f : windowFolders())
            out.insert(f);
    return out;
}

const std::string kLayout = "Layout:";

TEST(Documents, TheReadmeNamesEveryModuleFolderAndTheWindowModulesOwn) {
    const std::string layout = listItem(source("README.md"), kLayout);
    std::set<std::string> topLevel;
    // "platform/core" gives "platform"; a name without a slash is kept whole, since find then
    // returns npos.
    for (const std::string& f : sourceFolders())
        topLevel.insert(f.substr(0, f.find('/')));
    const std::set<std::string> named = foldersNamedIn(sentenceWith(layout, "is our engine layer"), "src/");
    EXPECT_EQ(named, topLevel) << "README.md, \"" << kLayout << "\": the folders of src/ named are "
                               << joined(named) << "; src/ holds " << joined(topLevel);

    const std::set<std::string> window = windowFolders();
    // No prefix is given, so each name in backticks in this sentence is read as a folder.
    const std::set<std::string> said = foldersNamedIn(sentenceWith(layout, "but for the window module's"));
    EXPECT_EQ(said, window) << "README.md, \"" << kLayout << "\": the window module's folders are said to be "
                            << joined(said) << "; src/CMakeLists.txt gives it " << joined(window);
}

TEST(Documents, TheReadmeSaysWhichFoldersIncludeSdlAndGl) {
    const std::string layout = listItem(source("README.md"), kLayout);
    const std::set<std::string> sdl = foldersIncluding({"SDL"});
    // The last argument adds the window module's folders when the sentence refers to them by that
    // phrase instead of listing them.
    const std::set<std::string> said = foldersNamedIn(sentenceWith(layout, "include SDL"), "", true);
    EXPECT_EQ(said, sdl) << "README.md, \"" << kLayout << "\": the folders said to include SDL are "
                         << joined(said) << "; the ones that do are " << joined(sdl);

    const std::set<std::string> gl = foldersIncluding({"epoxy/", "GL/", "GLES"});
    const std::set<std::string> saidGl = foldersNamedIn(sentenceWith(layout, "includes GL"), "", true);
    // Checked one way, unlike SDL: a folder that includes GL must be named, but a folder that is
    // named need not include it.
    for (const std::string& f : gl)
        EXPECT_EQ(saidGl.count(f), 1u) << "README.md, \"" << kLayout << "\": src/" << f
                                       << " includes GL, which the sentence on GL does not allow";
}

// "tests/ mirrors src/": a folder's unit tests are in the folder of the same path under tests/, the
// folders without one are named, and so is every folder of tests/ that mirrors none.
TEST(Documents, TheTestsFolderMirrorsSrcAsTheReadmeSays) {
    const std::string layout = listItem(source("README.md"), kLayout);
    const std::string rule = sentenceWith(layout, "`tests/` mirrors `src/`");
    const std::size_t butFor = rule.find("but for"), beside = rule.find("beside them");
    ASSERT_NE(butFor, std::string::npos) << "README.md: the mirror rule names no folders without tests";
    ASSERT_NE(beside, std::string::npos) << "README.md: the mirror rule names no folders beside the mirror";
    // Backticked names between the two phrases are the folders without tests; those after "beside
    // them" are the extra folders of tests/.
    const std::set<std::string> untested = foldersNamedIn(rule.substr(butFor, beside - butFor));
    const std::set<std::string> others = foldersNamedIn(rule.substr(beside), "tests/");

    const fs::path tests = sourceRoot() / "tests";
    auto hasTests = [&](const std::string& folder) {
        // Comes first because directory_iterator throws on a folder that does not exist.
        if (!fs::is_directory(tests / folder)) return false;
        // Looks at the folder itself and not below it, so tests in a subfolder do not count for
        // the parent.
        for (const auto& e : fs::directory_iterator(tests / folder))
            if (e.path().extension() == ".cpp") return true;
        return false;
    };
    const std::set<std::string> src = sourceFolders();
    std::set<std::string> without;
    for (const std::string& f : src)
        if (!hasTests(f)) without.insert(f);
    EXPECT_EQ(untested, without) << "README.md, \"" << kLayout << "\": the folders said to have no tests of "
                                 << "their own are " << joined(untested) << "; the ones without are "
                                 << joined(without);

    // Folders of tests/ (and of tests/platform/) that mirror nothing in src/.
    std::set<std::string> unmirrored;
    // Two levels are walked, tests/ and tests/platform/; a stray folder deeper down is not
    // noticed.
    for (const fs::path& level : {tests, tests / "platform"})
        for (const auto& e : fs::directory_iterator(level)) {
            if (!e.is_directory()) continue;
            const std::string rel = fs::relative(e.path(), tests).generic_string();
            // "platform" is excused because it is the second level walked, and sourceFolders()
            // leaves it out when src/platform holds no source files directly.
            if (!src.count(rel) && rel != "platform") unmirrored.insert(rel);
        }
    EXPECT_EQ(others, unmirrored) << "README.md, \"" << kLayout
                                  << "\": the folders said to sit beside the mirror "
                                  << "are " << joined(others) << "; tests/ has " << joined(unmirrored);
}

// ---------------------------------------------------------------------------------------------------
// Handlers the documents press

TEST(Documents, TheHandlersTheExamplesPressExist) {
    const std::map<std::string, std::string> documents = {
        {"README.md", source("README.md")},
        {"src/platform/script/ScriptRunner.h", source("src/platform/script/ScriptRunner.h")},
    };
    // Keyed by file name without extension, so a component is found when its header carries its
    // exact name, in whatever folder.
    std::map<std::string, fs::path> headers;
    for (const auto& e : fs::recursive_directory_iterator(sourceRoot() / "src"))
        if (e.path().extension() == ".h") headers[e.path().stem().string()] = e.path();
    static const std::regex press("press ([A-Za-z_]+)\\.([A-Za-z_]+)");
    int pressed = 0;
    for (const auto& [name, text] : documents)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), press); it != std::sregex_iterator();
             ++it) {
            const std::string component = (*it)[1].str(), handler = (*it)[2].str();
            if (component == "Component") continue;  // the placeholder of the command's description
            ++pressed;
            const auto h = headers.find(component);
            // ASSERT, because the header is opened through `h` below. It also ends the test, so
            // later examples go unchecked until this one is right.
            ASSERT_NE(h, headers.end()) << name << ": `press " << component << "." << handler
                                        << "` names a component with no header in src/";
            // A text search, not a parse: the name directly before a parenthesis is enough. The
            // word boundary keeps a longer name that ends in the handler's from matching.
            const std::regex declared("\\b" + handler + "\\(");
            EXPECT_TRUE(std::regex_search(test::readFile(h->second), declared))
                << name << ": `press " << component << "." << handler << "`: " << component
                << " has no handler " << handler;
        }
    // Without this, a change in how the examples are written would leave the loops empty and the
    // test passing.
    EXPECT_GT(pressed, 0) << "no example presses found: the pattern no longer matches the documents";
}

}  // namespace
}  // namespace fh
