/*
 * Checks which endpoint addresses count as loopback, and that an environment override of an
 * endpoint takes effect only for such an address. A parameterised suite feeds address strings to
 * isLoopbackAddress, and a second test sets and clears the override variable around calls to
 * endpointAddress.
 */
#include "core/endpoints.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace inkwarden {
namespace {

struct AddressCase {
  const char* address;
  bool loopback;
};

class LoopbackAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LoopbackAddress, OnlyPlainHttpOn127) { EXPECT_EQ(isLoopbackAddress(GetParam().address), GetParam().loopback); }

INSTANTIATE_TEST_SUITE_P(Cases, LoopbackAddress,
                         ::testing::Values(AddressCase{"http://127.0.0.1:8080", true},
                                           AddressCase{"http://127.0.0.1:8080/v1", true},
                                           AddressCase{"http://127.0.0.1:1/feed/latest.json", true},
                                           AddressCase{"http://127.0.0.1", false},
                                           AddressCase{"http://127.0.0.1:/x", false},
                                           AddressCase{"http://127.0.0.1:123456", false},
                                           AddressCase{"http://127.0.0.1:80@evil.example", false},
                                           AddressCase{"http://127.0.0.1:80/x?y=1", false},
                                           AddressCase{"http://127.0.0.1:80/x#y", false},
                                           AddressCase{"http://127.0.0.1:80/a b", false},
                                           AddressCase{"http://localhost:8080", false},
                                           AddressCase{"https://127.0.0.1:8080", false},
                                           AddressCase{"http://127.0.0.10:8080", false},
                                           AddressCase{"http://evil.example", false}));

TEST(Endpoints, OverrideHonouredOnlyWhenLoopback) {
  ASSERT_TRUE(loopbackOverridesAllowed()) << "the test build allows loopback endpoints";
  // The comma operator clears the variable before the read, so built is the address the program
  // carries itself, and it must be HTTPS.
  const std::string built = (unsetenv("INKWARDEN_ENDPOINT_OPENAI"), endpointAddress(Endpoint::OpenAi));
  EXPECT_TRUE(built.starts_with("https://"));

  setenv("INKWARDEN_ENDPOINT_OPENAI", "http://127.0.0.1:4567", 1);
  EXPECT_EQ(endpointAddress(Endpoint::OpenAi), "http://127.0.0.1:4567");

  setenv("INKWARDEN_ENDPOINT_OPENAI", "https://evil.example", 1);
  // A non-loopback override is ignored and the built-in address comes back; no error is raised.
  EXPECT_EQ(endpointAddress(Endpoint::OpenAi), built);
  // Cleared so other tests in the same process see no override.
  unsetenv("INKWARDEN_ENDPOINT_OPENAI");
}

}  // namespace
}  // namespace inkwarden
