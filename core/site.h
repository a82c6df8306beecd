#pragma once
// The program's name and the maker's addresses. Each value lives here and
// nowhere else; the addresses are placeholders under a domain reserved for
// examples until the maker's real ones are known.
#include <string_view>

namespace zanpo::site {

// The main window's title; every report starts with it.
inline constexpr std::string_view kWindowTitle = "砚溪挑码助手2015";

// The signature line of every report: the maker's web address.
inline constexpr std::string_view kSignature = "砚溪挑码助手官方网站：http://www.yanxi.example";

// The contact line under every tooltip: two label and value pairs.
inline constexpr std::string_view kContactLine =
    "官方网站：<font color=#000099>www.yanxi.example</font>　"
    "联系邮箱：<font color=#000099>support@yanxi.example</font>";

// The maker's server: record file, version file, executable and web pages.
// The settings file may name another one ("软件设置参数"/"服务器").
inline constexpr std::string_view kDefaultServer = "https://soft.yanxi.example";

}  // namespace zanpo::site
