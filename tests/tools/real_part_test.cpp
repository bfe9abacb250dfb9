// What counts as CI for the tests that cannot set up their real part: they fail there and
// skip elsewhere, by the rule the build follows for its warnings.
#include <gtest/gtest.h>

#include "support/real_part.h"

namespace {

struct Cas_CI {
    const char* nom;     // the case's name in the test's name
    const char* valeur;  // nullptr: the variable is not set
    bool ci;
};
void PrintTo(const Cas_CI& c, std::ostream* os) { *os << c.nom; }

class CiVariable : public ::testing::TestWithParam<Cas_CI> {
protected:
    void SetUp() override {
        avant_ = qgetenv("CI");
        etait_la_ = qEnvironmentVariableIsSet("CI");
    }
    void TearDown() override {
        if (etait_la_)
            qputenv("CI", avant_);
        else
            qunsetenv("CI");
    }

private:
    QByteArray avant_;
    bool etait_la_ = false;
};

}  // namespace

TEST_P(CiVariable, MeansCiWhenSetNotEmptyAndNotFalse) {
    if (GetParam().valeur)
        qputenv("CI", GetParam().valeur);
    else
        qunsetenv("CI");
    EXPECT_EQ(Sous_CI(), GetParam().ci);
}

INSTANTIATE_TEST_SUITE_P(Values, CiVariable,
                         ::testing::Values(Cas_CI{"Unset", nullptr, false}, Cas_CI{"Empty", "", false},
                                           Cas_CI{"False", "false", false}, Cas_CI{"True", "true", true},
                                           Cas_CI{"One", "1", true}, Cas_CI{"AnyOtherWord", "yes", true}),
                         [](const ::testing::TestParamInfo<Cas_CI>& info) { return std::string(info.param.nom); });
