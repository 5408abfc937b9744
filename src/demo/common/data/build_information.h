#pragma once

#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace Kivra::Common::inline Data {

enum class DeploymentConfigurationType { Client, Server };
enum class ConfigurationType { Debug, Release };

struct BuildVersion {
    /// "1.4.2"
    std::string ToString() const;

    int Major = 0;
    int Minor = 0;
    int Build = 0;
};

/// What one build of the application is called, and what goes into it.
struct BuildInformation {
    bool IsValid() const { return !CompanyName.empty() && !ProductName.empty(); }

    DeploymentConfigurationType Deployment = DeploymentConfigurationType::Client;
    ConfigurationType Configuration = ConfigurationType::Debug;
    std::string CompanyName;
    std::string ProductName;
    Engine::TexturePtr DefaultIcon;
    Data::BuildVersion SDKVersion;
    /// Counts the builds.
    int BuildVersion = 0;
    /// By name.
    std::vector<std::string> Scenes;
};

// The examples are of "My Demo 2" by "Acme" at 1.4.2, in its 17th debug build.

/// "1.4.2-dev17"; a release is "1.4.2R".
std::string GetVersion(const BuildInformation& info);
/// "-dev17"
std::string GetVersionSuffix(const BuildInformation& info);
/// "My Demo 2 (1.4.2-dev17)"
std::string GetVersionedProductName(const BuildInformation& info);
/// "mydemo2": lowered, with only ASCII letters, digits and underscores left.
std::string GetPackageProductName(const BuildInformation& info);
/// "mydemo2 (1.4.2-dev17)"
std::string GetFilename(const BuildInformation& info);
/// "_1_4_2"
std::string GetApplicationIdentifierSDKVersion(const BuildInformation& info);
/// "com.Acme.mydemo2_1_4_2d"; a release ends in "R".
std::string GetApplicationIdentifier(const BuildInformation& info);

}  // namespace Kivra::Common::inline Data
