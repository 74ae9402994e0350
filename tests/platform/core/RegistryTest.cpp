// The inspector registry: fields and operations by name, through base types too.
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "support/TestSupport.h"

namespace fh {
namespace {

enum class Colour { Red, Green };
}  // namespace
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
    std::vector<std::string> args{"3", "bonus"};
    EXPECT_TRUE(r.opOf(d, "add")->call(d, args, error));
    EXPECT_EQ(d.count, 10);
    EXPECT_EQ(d.last, "bonus");
    std::vector<std::string> bad{"x", "y"};
    EXPECT_FALSE(r.opOf(d, "add")->call(d, bad, error));
    EXPECT_EQ(error, "argument 1 'x' does not fit");
    EXPECT_FALSE(r.opOf(d, "add")->call(d, std::vector<std::string>{"1"}, error));
    EXPECT_TRUE(r.opOf(d, "reset")->call(d, {}, error));
    EXPECT_EQ(d.count, 0);
    EXPECT_EQ(r.opOf(d, "fly"), nullptr);
}

TEST(Registry, ClassWideFieldsAreReachedByQualifiedName) {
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
    EXPECT_FALSE(parseNumber("2.5x"));
    EXPECT_FALSE(parseNumber(""));
}

}  // namespace
}  // namespace fh
