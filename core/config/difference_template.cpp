/*
 * Picks the settings row for an app tag and binds the table's columns to the fields of that row.
 * ForAppTag tries the tag's own key and then falls back on row order, so moving another row to the
 * top changes what tags without a row get.
 */
#include "core/config/difference_template.h"

#include <stdexcept>
#include "host/ascii.h"

DifferenceTemplate::Ptr DifferenceTemplate::ForAppTag(std::string_view appTag) {
  // The key is tried in lower case: "TapTap" is looked up as "taptap". A null result is no error
  // here, it leads on to the fallback.
  if (auto row = Tem(host::AsciiLower(appTag))) return row;
  auto rows = Lis();
  // This check must stay ahead of front(), which is undefined on an empty list.
  if (rows.empty()) throw std::out_of_range("DifferenceTemplate has no row");
  return rows.front();
}

const std::vector<ConfigColumn<DifferenceTemplate>>& DifferenceTemplate::Columns() {
  using T = DifferenceTemplate;
  // A column with two members feeds a single reference and a list from the same cell.
  static const std::vector<ConfigColumn<T>> columns{
      ConfigCell("Main", &T::Main, &T::MainList),
      ConfigCell("CanIap", &T::CanIap),
      ConfigCell("HasRestore", &T::HasRestore),
      ConfigCell("ShowAgeNotice", &T::ShowAgeNotice),
      ConfigCell("ShowAgeLimit", &T::ShowAgeLimit),
      ConfigCell("ShowSupportEmail", &T::ShowSupportEmail),
      ConfigCell("ShowHealthTips", &T::ShowHealthTips),
      ConfigCell("UserAgreeInfo", &T::UserAgreeInfo, &T::UserAgreeInfoList),
      ConfigCell("PrivacyAgreeInfo", &T::PrivacyAgreeInfo, &T::PrivacyAgreeInfoList),
      ConfigCell("ShowUserAgreeSetting", &T::ShowUserAgreeSetting),
      ConfigCell("ShowPrivacyAgreeSetting", &T::ShowPrivacyAgreeSetting),
      ConfigCell("ShowPrivacyAgree", &T::ShowPrivacyAgree),
      ConfigCell("ShowNuboLogo", &T::ShowNuboLogo),
      ConfigCell("ShowTazuLogo", &T::ShowTazuLogo),
      ConfigCell("ShowOstroLogo", &T::ShowOstroLogo),
      ConfigCell("ShowTaptapLogo", &T::ShowTaptapLogo),
      ConfigCell("ShowQuitButton", &T::ShowQuitButton),
      ConfigCell("ShowOppoMoreGame", &T::ShowOppoMoreGame),
      ConfigCell("ShowNormalMoreGame", &T::ShowNormalMoreGame),
      ConfigCell("ShowRate", &T::ShowRate),
  };
  return columns;
}
