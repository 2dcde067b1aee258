#pragma once

#include <string_view>

// Every text the user sees, in both programs, character for character. The windows' form data and the
// handlers take their texts from here, so that the Linux and the Windows program cannot say different things.
namespace texts {

inline constexpr std::u16string_view ApplicationTitle = u"Orvandel タイマー報告";

// The countdown window, at creation.
inline constexpr std::u16string_view MainCaption = u"Microsoft タイマー報告";
inline constexpr std::u16string_view lblSagyo_ = u"作業途中であった場合、その情報は失われた可能性があります。";
inline constexpr std::u16string_view Label2 = u"この問題を Microsoft に報告してください。";
inline constexpr std::u16string_view Label3 = u"Explorer.EXE のエラー報告が作成されました。 弊社では、この報告を";
inline constexpr std::u16string_view URLSetting = u"ここをクリックしてください。";
inline constexpr std::u16string_view Label1 = u"製品の改善に役立てるとともに、匿名の機密情報として扱います。";
inline constexpr std::u16string_view Label4 = u"エラー報告に含まれるデータの参照 :";
inline constexpr std::u16string_view lblTop =
    u"問題が発生したため、Explorer.exe を終了します。ご不便をおかけして申し訳ありません。";
inline constexpr std::u16string_view StartCaption = u"エラー報告を送信する(&S)";
inline constexpr std::u16string_view StopCaption = u"エラー報告を送信せぬ(&S)";
inline constexpr std::u16string_view btnClose = u"送信しない(&D)";

// The countdown's texts and notices.
inline constexpr std::u16string_view HeadlineBefore = u"問題が発生したため、";
inline constexpr std::u16string_view HeadlineAfter = u".exe を終了します。ご不便をおかけして申し訳ありません。";
inline constexpr std::u16string_view ProgramSuffix = u".exe";
inline constexpr std::u16string_view ExpiredName = u"時間です";
inline constexpr std::u16string_view ExpiredNotice = u"時間です。";
inline constexpr std::u16string_view StoppedNotice = u"タイマーを途中で止めました。";
inline constexpr std::u16string_view NoTimeNotice = u"時間が設定されていません";

// The settings dialog, at creation.
inline constexpr std::u16string_view SetCaption = u"設定";
inline constexpr std::u16string_view lbl = u"ﾀｲﾏｰの設定時間(秒)";
inline constexpr std::u16string_view se = u"60";
inline constexpr std::u16string_view btnOK = u"&OK";
inline constexpr std::u16string_view btnCancel = u"&Cancel";
// In the glyph font the digit is drawn as the play triangle.
inline constexpr std::u16string_view btnPlay = u"4";

// Messages of the picture loader, shown in the error box.
inline constexpr std::u16string_view FileNotOpenedBefore = u"ファイル ";
inline constexpr std::u16string_view FileNotOpenedAfter = u" は開けません";
inline constexpr std::u16string_view DamagedBitmap = u"ビットマップ イメージが不正です";

} // namespace texts
