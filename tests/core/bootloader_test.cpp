/*
 * Tests two steps of the program's start. Bootloader::Execute builds the persistent objects from
 * the "Bootables" template and hands back the same object on later calls, or null with a logged
 * error when there is no template. ForceCulture::Apply puts number formatting back to the classic
 * form, whatever locale the process had.
 */
#include "core/bootloader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

#include "core/force_culture.h"
#include "core/game_manager.h"
#include "core/transition_manager.h"
#include "core_test_env.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "runtime_test_env.h"

namespace core {
namespace {

TEST(Bootloader, BootablesAreBuiltOnceAndKeptAcrossLoads) {
    testing::DataFolderEnv data;
    testing::RuntimeEnv env;
    platform::SceneManager::Register("Menu", [] {});
    platform::Templates::Register("Bootables", [](platform::GameObject& root) {
        root.AddComponent<GameManager>();
        root.AddComponent<TransitionManager>();
    });
    platform::GameObject* bootables = Bootloader::Execute();
    ASSERT_NE(bootables, nullptr);
    EXPECT_EQ(Bootloader::Execute(), bootables);

    platform::SceneManager::LoadScene("Menu");
    env.Frames(2);
    EXPECT_EQ(GameManager::Instance(), bootables->GetComponent<GameManager>());
    EXPECT_NE(TransitionManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::State(), GameState::Menu);
}

TEST(Bootloader, AMissingTemplateIsAnErrorNotACrash) {
    testing::RuntimeEnv env;
    platform::LogCapture log;
    EXPECT_EQ(Bootloader::Execute(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Bootables"));
}

// A locale that writes decimals with a comma and groups thousands, as many machines do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one char of value 3, meaning groups of three digits, so 1234.5 prints as
    // "1.234,5".
    std::string do_grouping() const override { return "\3"; }
};

TEST(ForceCulture, NumbersIgnoreTheMachineLocale) {
    // The locale owns the facet passed with new and deletes it, so no delete is needed here.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::ostringstream before;
    before << 1234.5;
    EXPECT_EQ(before.str(), "1.234,5");

    ForceCulture::Apply();
    // A stream takes the global locale when it is constructed, so the effect shows only in a new
    // stream.
    std::ostringstream after;
    after << 1234.5;
    EXPECT_EQ(after.str(), "1234.5");
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    std::locale::global(previous);
}

}  // namespace
}  // namespace core
