#pragma once

#include <string_view>

// What the Windows installer and uninstaller say beyond their toolkit's own pages, in both of their languages.
// No program includes this: windows/installer/CMakeLists.txt reads it into the installer script, so that every
// text the user sees stays in this folder.
namespace installerTexts {

// The version record's description of the installer.
inline constexpr std::u16string_view SetupDescriptionJapanese = u"Orvandel タイマー報告 セットアップ";
inline constexpr std::u16string_view SetupDescriptionEnglish = u"Orvandel タイマー報告 Setup";

// The box on the finish page.
inline constexpr std::u16string_view StartNowJapanese = u"Orvandel タイマー報告 を今すぐ起動する";
inline constexpr std::u16string_view StartNowEnglish = u"Start Orvandel タイマー報告 now";

// Asked, with Retry and Cancel, while the program runs and its files cannot be replaced or removed.
inline constexpr std::u16string_view ProgramRunningJapanese =
    u"Orvandel タイマー報告 が起動しています。終了してから [再試行] を押してください。";
inline constexpr std::u16string_view ProgramRunningEnglish =
    u"Orvandel タイマー報告 is running. Close it, then press Retry.";

// An installation for all users, which a user without administrator rights can neither remove nor replace.
inline constexpr std::u16string_view NeedsAdministratorJapanese =
    u"Orvandel タイマー報告 "
    u"はこのコンピューターのすべてのユーザー用にインストールされています。削除するには管理者の権限が必要です。";
inline constexpr std::u16string_view NeedsAdministratorEnglish =
    u"Orvandel タイマー報告 is installed for all users of this computer. Removing it needs administrator rights.";

// The uninstaller of an earlier installation in another folder failed.
inline constexpr std::u16string_view EarlierNotRemovedJapanese =
    u"別のフォルダーにある以前の Orvandel タイマー報告 を削除できませんでした。";
inline constexpr std::u16string_view EarlierNotRemovedEnglish =
    u"The earlier Orvandel タイマー報告 in another folder could not be removed.";

} // namespace installerTexts
