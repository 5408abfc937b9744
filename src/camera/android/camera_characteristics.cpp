/*
 * Registers camera characteristics as named members for reflection, each with a getter that looks
 * its value up by the member's own name. Describe lists the names in groups by value type, Add
 * registers one group, and AsMember converts the values on their way out. Nothing is read during
 * registration; a value is fetched when its getter runs.
 */
#include "camera/android/camera_characteristics.h"

#include <initializer_list>

#include "engine/reflection/members.h"
#include "host/values/byte_images.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {
namespace {

// A member cannot be an array of 64-bit numbers or of bools, so those two become arrays with the same byte image.

template <class T>
T AsMember(const T& value) {
    // Types that a member can hold pass through unchanged. For the two vector types below,
    // overload resolution prefers the functions that are not templates.
    return value;
}
// Each number takes eight bytes, so {1, 2} comes out as sixteen bytes, and a reader has to regroup
// them by eight to get the numbers back.
std::vector<std::uint8_t> AsMember(const std::vector<std::int64_t>& numbers) { return ConvertToBytes(numbers); }
// Each flag becomes a whole number, so {true, false} comes out as {1, 0}. The elements are copied
// one by one because std::vector<bool> packs its flags and holds no plain array of bools.
std::vector<std::int32_t> AsMember(const std::vector<bool>& flags) { return {flags.begin(), flags.end()}; }

// T cannot be deduced from the names, so each call states it. It is the type that Get asks for;
// the member's own type is whatever AsMember returns for it, and the two differ for arrays of
// 64-bit numbers and of bools.
template <class T>
void Add(Engine::Members& members, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        // The getter captures a view of the name, not a copy, so the characters must outlive the
        // registration. The string literals in Describe last as long as the program; a name built
        // at run time would not.
        members.Add<CameraCharacteristics>(name, [name](const CameraCharacteristics& owner) {
            const std::optional<T> value = owner.Get<T>(name);
            // A characteristic that the camera lacks stays empty, so a reader can tell it from a
            // real 0, false or empty array. The optional takes the converted type: for T =
            // std::vector<std::int64_t> it holds a std::vector<std::uint8_t>.
            return value ? std::optional(AsMember(*value)) : std::nullopt;
        });
    }
}

}  // namespace

void CameraCharacteristics::Describe(Engine::Members& members) {
    // Each string serves both as the member's name and as the key for the lookup, so changing its
    // spelling changes both. Moving a name to another group changes the type that is asked for.
    // Codes in this group are passed on as plain numbers, without a mapping to an enumeration.
    Add<std::int32_t>(members, {"ControlMaxRegionsAe",
                                "ControlMaxRegionsAf",
                                "ControlMaxRegionsAwb",
                                "InfoSupportedHardwareLevel",
                                "LensFacing",
                                "LensInfoFocusDistanceCalibration",
                                "LensPoseReference",
                                "LogicalMultiCameraSensorSyncType",
                                "ReprocessMaxCaptureStall",
                                "RequestMaxNumInputStreams",
                                "RequestMaxNumOutputProc",
                                "RequestMaxNumOutputProcStalling",
                                "RequestMaxNumOutputRaw",
                                "RequestPartialResultCount",
                                "ScalerCroppingType",
                                "SensorInfoColorFilterArrangement",
                                "SensorInfoTimestampSource",
                                "SensorInfoWhiteLevel",
                                "SensorMaxAnalogSensitivity",
                                "SensorOrientation",
                                "SensorReferenceIlluminant1",
                                "StatisticsInfoMaxFaceCount",
                                "SyncMaxLatency",
                                "TonemapMaxCurvePoints"});
    // A single 64-bit number needs no conversion; only arrays of them do.
    Add<std::int64_t>(members, {"SensorInfoMaxFrameDuration"});
    Add<float>(members,
               {"LensInfoHyperfocalDistance", "LensInfoMinimumFocusDistance", "ScalerAvailableMaxDigitalZoom"});
    Add<bool>(members,
              {"ControlAeLockAvailable", "ControlAwbLockAvailable", "DepthDepthIsExclusive", "FlashInfoAvailable",
               "RequestPipelineMaxDepth", "SensorInfoLensShadingApplied", "SensorReferenceIlluminant2"});
    Add<std::string>(members, {"InfoVersion"});
    Add<std::vector<std::int32_t>>(members, {"ColorCorrectionAvailableAberrationModes",
                                             "ControlAeAvailableAntibandingModes",
                                             "ControlAeAvailableTargetFpsRanges",
                                             "ControlAeCompensationRange",
                                             "ControlAfAvailableModes",
                                             "ControlAvailableEffects",
                                             "ControlAvailableModes",
                                             "ControlAvailableSceneModes",
                                             "ControlAvailableVideoStabilizationModes",
                                             "ControlAwbAvailableModes",
                                             "ControlPostRawSensitivityBoostRange",
                                             "DistortionCorrectionAvailableModes",
                                             "EdgeAvailableEdgeModes",
                                             "HotPixelAvailableHotPixelModes",
                                             "JpegAvailableThumbnailSizes",
                                             "LensInfoAvailableOpticalStabilization",
                                             "NoiseReductionAvailableNoiseReductionModes",
                                             "RequestAvailableCapabilities",
                                             "SensorAvailableTestPatternModes",
                                             "SensorInfoActiveArraySize",
                                             "SensorInfoPixelArraySize",
                                             "SensorInfoPreCorrectionActiveArraySize",
                                             "SensorInfoSensitivityRange",
                                             "ShadingAvailableModes",
                                             "StatisticsInfoAvailableFaceDetectModes",
                                             "StatisticsInfoAvailableLensShadingMapModes",
                                             "StatisticsInfoAvailableOisDataModes",
                                             "TonemapAvailableToneMapModes",
                                             "sensorOpticalBlackRegions"});
    // Read as 64-bit numbers but shown as bytes: a lower and an upper bound make sixteen of them.
    Add<std::vector<std::int64_t>>(members, {"SensorInfoExposureTimeRange"});
    Add<std::vector<float>>(
        members, {"ControlAeCompensationStep", "LensDistortion", "LensInfoAvailableApertures",
                  "LensInfoAvailableFilterDensities", "LensInfoAvailableFocalLengths", "LensIntrinsicCalibration",
                  "LensPoseRotation", "LensPoseTranslation", "SensorInfoPhysicalSize"});
    // The resulting member has the same type as the 32-bit arrays above, with a 0 or 1 for each
    // flag.
    Add<std::vector<bool>>(members, {"StatisticsInfoAvailableHotPixelMapModes"});
}

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
