/*
 * Composes the names of a build from its BuildInformation. The longer names are put together from
 * the shorter ones, so a change to GetVersionSuffix or GetPackageProductName also shows in the
 * names built on them.
 */
#include "demo/common/data/build_information.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/core/text.h"

namespace Kivra::Common::inline Data {
namespace {

bool IsRelease(const BuildInformation& info) { return info.Configuration == ConfigurationType::Release; }

}  // namespace

std::string BuildVersion::ToString() const { return fmt::format("{}.{}.{}", Major, Minor, Build); }

std::string GetVersion(const BuildInformation& info) { return info.SDKVersion.ToString() + GetVersionSuffix(info); }

// A release leaves out the build count, so two releases of one SDK version have the same version
// text.
std::string GetVersionSuffix(const BuildInformation& info) {
    return IsRelease(info) ? "R" : fmt::format("-dev{}", info.BuildVersion);
}

std::string GetVersionedProductName(const BuildInformation& info) {
    return fmt::format("{} ({})", info.ProductName, GetVersion(info));
}

std::string GetPackageProductName(const BuildInformation& info) {
    constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyz1234567890_";
    std::string name = Engine::ToLower(info.ProductName);
    // Must follow the lowering, as capitals are not in the allowed set: "My Demo 2" would
    // otherwise end up as "yemo2".
    std::erase_if(name, [&](char letter) { return kAllowed.find(letter) == std::string_view::npos; });
    return name;
}

std::string GetFilename(const BuildInformation& info) {
    return fmt::format("{} ({})", GetPackageProductName(info), GetVersion(info));
}

std::string GetApplicationIdentifierSDKVersion(const BuildInformation& info) {
    return fmt::format("_{}_{}_{}", info.SDKVersion.Major, info.SDKVersion.Minor, info.SDKVersion.Build);
}

// CompanyName goes in as it stands, neither lowered nor filtered. The build count is absent, so
// debug builds 17 and 18 share an identifier.
std::string GetApplicationIdentifier(const BuildInformation& info) {
    return fmt::format("com.{}.{}{}{}", info.CompanyName, GetPackageProductName(info),
                       GetApplicationIdentifierSDKVersion(info), IsRelease(info) ? "R" : "d");
}

}  // namespace Kivra::Common::inline Data
