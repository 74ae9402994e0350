// The inspector registry: fields and operations by name, through base types too.
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

// Registers small component types, then reads, writes and calls their members purely by name and
// text. Fields and operations go in through a TypeBuilder callback, are looked up with the
// component itself so that its base type is searched too, and then work on that object. The text
// conversions beneath this (numbers, vectors, enum names) are also tested directly, above all for
// refusing what they can't read in full.
enum class Colour { Red, Green };
}  // namespace
// The specialisation has to stand in fh itself, so the unnamed namespace is closed around it. The
// names follow the order of the enumerators: Red is 0, Green is 1.
template <>
struct EnumNames<Colour> {
    static constexpr std::array<std::string_view, 2> names{"Red", "Green"};
};
namespace {

struct Base : Component {
    int count = 0;
    float speed = 1.5f;
    void add(int n, const std::string& why) {
        count += n;
        last = why;
    }
    std::string last;
};
struct Derived : Base {
    Colour colour = Colour::Red;
    bool on = false;
    void reset() { count = 0; }
};

TEST(Registry, FieldsAndOperationsAreReachedByNameThroughTheirBase) {
    Registry r;
    r.add<Base>("Base", [](TypeBuilder<Base>& t) {
        t.field("count", &Base::count).field("speed", &Base::speed);
        t.op("add", &Base::add);
    });
    // Only Derived's own members are listed here. Naming "Base" as the parent is what lets count,
    // speed and add be found on a Derived further down.
    r.add<Derived>(
        "Derived",
        [](TypeBuilder<Derived>& t) {
            t.field("colour", &Derived::colour).field("on", &Derived::on);
            t.op("reset", &Derived::reset);
        },
        "Base");
    auto app = test::makeApp();
    auto& d = app->createObject("o").addComponent<Derived>();

    EXPECT_EQ(r.typeOf(d)->name, "Derived");
    const FieldInfo* count = r.fieldOf(d, "count");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->set(d, "7"));
    EXPECT_EQ(d.count, 7);
    EXPECT_FALSE(count->set(d, "7.5")) << "an integer field takes whole numbers only";
    EXPECT_FALSE(count->set(d, "seven"));
    EXPECT_EQ(r.fieldOf(d, "speed")->get(d), "1.5");
    EXPECT_TRUE(r.fieldOf(d, "colour")->set(d, "Green"));
    EXPECT_EQ(r.fieldOf(d, "colour")->get(d), "Green");
    EXPECT_FALSE(r.fieldOf(d, "colour")->set(d, "Blue"));
    EXPECT_EQ(r.fieldOf(d, "on")->get(d), "false");

    std::string error;
    // Arguments arrive as text and are converted to the operation's parameter types: "3" becomes
    // the int n, taking count from 7 to 10.
    std::vector<std::string> args{"3", "bonus"};
    EXPECT_TRUE(r.opOf(d, "add")->call(d, args, error));
    EXPECT_EQ(d.count, 10);
    EXPECT_EQ(d.last, "bonus");
    // "x" can't become an int, so the call returns false and fills error. Arguments are numbered
    // from 1 in that message.
    std::vector<std::string> bad{"x", "y"};
    EXPECT_FALSE(r.opOf(d, "add")->call(d, bad, error));
    EXPECT_EQ(error, "argument 1 'x' does not fit");
    // add takes two arguments, so a single one is refused even though it would fit the first.
    EXPECT_FALSE(r.opOf(d, "add")->call(d, std::vector<std::string>{"1"}, error));
    EXPECT_TRUE(r.opOf(d, "reset")->call(d, {}, error));
    EXPECT_EQ(d.count, 0);
    // An unknown name gives a null pointer and no error text, so a caller has to test the result
    // before using it.
    EXPECT_EQ(r.opOf(d, "fly"), nullptr);
}

TEST(Registry, ClassWideFieldsAreReachedByQualifiedName) {
    // The registry is given the variable's address and writes straight through it, so the variable
    // has to outlive every use of the field.
    static bool flag = false;
    Registry r;
    r.staticField("Thing.flag", &flag);
    const StaticFieldInfo* f = r.staticFieldInfo("Thing.flag");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->set("true"));
    EXPECT_TRUE(flag);
    EXPECT_EQ(f->get(), "true");
    EXPECT_EQ(r.staticFieldInfo("Thing.other"), nullptr);
}

TEST(TextValues, NumbersPrintShortAndParseStrictly) {
    EXPECT_EQ(formatNumber(3), "3");
    EXPECT_EQ(formatNumber(-0.25), "-0.25");
    EXPECT_EQ(formatNumber(1.0 / 3.0), "0.3333333");
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    // One stray character refuses the whole text; the 2.5 in front of it is not kept as a partial
    // result.
    EXPECT_FALSE(parseNumber("2.5x"));
    EXPECT_FALSE(parseNumber(""));
}

TEST(TextValues, VectorsAreThreeFiniteNumbersApartBySpaces) {
    EXPECT_EQ(formatVector({1.f, -2.5f, 0.f}), "1 -2.5 0");
    EXPECT_EQ(parseVector("1 -2.5 0"), glm::vec3(1.f, -2.5f, 0.f));
    // Extra spaces before, between and after the numbers don't matter, but spaces are the only
    // separator: "1,2,3" is among the refused texts below.
    EXPECT_EQ(parseVector("  4  5 6 "), glm::vec3(4.f, 5.f, 6.f));
    for (const char* bad : {"", "1 2", "1 2 3 4", "1 x 3", "1 nan 3", "1 2 inf", "1,2,3"})
        EXPECT_FALSE(parseVector(bad)) << bad;
}

struct Placed : Component {
    glm::vec3 target{0.f};
    float speed = 0;
};

TEST(Registry, AFieldCanCarryASeparatorForEditorsThatChangesNothingElse) {
    Registry r;
    r.add<Placed>("Placed", [](TypeBuilder<Placed>& t) {
        t.field("target", &Placed::target, SeparatorAttribute{"Where"});
        t.field("speed", &Placed::speed, SeparatorAttribute{});
    });
    auto app = test::makeApp();
    auto& p = app->createObject("o").addComponent<Placed>();
    const FieldInfo* target = r.fieldOf(p, "target");
    ASSERT_TRUE(target->separator);
    EXPECT_EQ(target->separator->title, "Where");
    // An empty title is still a separator: the field's separator is set and only its title is
    // blank, unlike a field registered without the attribute.
    EXPECT_EQ(r.fieldOf(p, "speed")->separator->title, "") << "a separator without a title";
    EXPECT_EQ(target->kind, FieldKind::Vector);
    EXPECT_TRUE(target->set(p, "1 2 3"));
    EXPECT_EQ(target->get(p), "1 2 3");
    EXPECT_FALSE(target->set(p, "1 2"));
    EXPECT_EQ(p.target, glm::vec3(1.f, 2.f, 3.f)) << "a refused text leaves the field as it was";
}

}  // namespace
}  // namespace fh
