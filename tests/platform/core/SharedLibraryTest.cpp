// Libraries opened at run time: a function found is the library's own, and a library or function
// that is not there says which.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/SharedLibrary.h"

namespace fh {
namespace {

TEST(SharedLibrary, AFunctionFoundIsTheLibrarysAndWhatIsMissingIsNamed) {
    SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.loaded()) << libc.error();
    auto* length = libc.function<decltype(std::strlen)>("strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("forest"), 6u);

    EXPECT_EQ(libc.function<decltype(std::strlen)>("no_such_function_here"), nullptr);
    EXPECT_NE(libc.error().find("no_such_function_here"), std::string::npos) << libc.error();

    SharedLibrary missing("libnot-a-library-at-all.so.9");
    EXPECT_FALSE(missing.loaded());
    EXPECT_NE(missing.error().find("libnot-a-library-at-all.so.9"), std::string::npos) << missing.error();
    EXPECT_EQ(missing.function<decltype(std::strlen)>("strlen"), nullptr)
        << "nothing from a library not loaded";
}

}  // namespace
}  // namespace fh
