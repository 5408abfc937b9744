/*
 * Holds the fixed data of two simulated cameras and answers questions about them. The list of
 * cameras is the single source for Ids, Find and the two queries of Camera, which derive sizes and
 * rates from its modes. The property tables stand apart from that list: the defaults are handed
 * out as a copy that the caller may change, the characteristics as one shared constant table.
 */
#include "devices/simulated/camera/camera_catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Kivra::Devices::CameraCatalog {
namespace {

using Ints = std::vector<std::int32_t>;
using Floats = std::vector<float>;

// Built on the first call and never changed, so references into it stay valid while the program
// runs. The modes of one size have to be neighbours, because Resolutions relies on it.
const std::vector<Camera>& Cameras() {
    static const std::vector<Camera> cameras{
        {"0", 1, {{1920, 1080, 30}, {1280, 720, 30}, {1280, 720, 60}, {640, 480, 30}, {640, 480, 120}}},
        {"1", 0, {{1280, 720, 30}, {320, 240, 30}}},
    };
    return cameras;
}

}  // namespace

// Lists each size once, in the order of the modes. Camera "0" has five modes but gives 1920, 1080,
// 1280, 720, 640, 480.
Ints Camera::Resolutions() const {
    Ints pairs;
    for (const Engine::CameraMode& mode : Modes) {
        // Compares with the last pair only, which is enough while equal sizes are neighbours.
        // Numbers are added two at a time, so a list that is not empty has an element at -2.
        const bool isRepeat = !pairs.empty() && pairs.end()[-2] == mode.Width && pairs.back() == mode.Height;
        if (!isRepeat) pairs.insert(pairs.end(), {mode.Width, mode.Height});
    }
    return pairs;
}

// The size must match exactly. On camera "0", 1280 by 720 gives 30 and 60; a size the camera lacks
// gives an empty list, not an error.
Ints Camera::Rates(int width, int height) const {
    Ints rates;
    for (const Engine::CameraMode& mode : Modes) {
        if (mode.Width == width && mode.Height == height) rates.push_back(mode.FrameRate);
    }
    return rates;
}

std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const Camera& camera : Cameras()) ids.push_back(camera.Id);
    return ids;
}

// Ids are compared as text, so "0" is found and "00" is not. The reference points into the static
// list, and the caller need not keep a copy.
const Camera& Find(std::string_view id) {
    const auto found = std::ranges::find(Cameras(), id, &Camera::Id);
    if (found == Cameras().end()) throw std::invalid_argument(fmt::format("There is no camera {}.", id));
    return *found;
}

// The C++ type of a value matters as much as its amount, since the plugin accepts a new value only
// if it holds the same alternative of JavaValue. That is why the exposure time is spelled as
// std::int64_t: a plain 8'000'000 would be stored as 32 bits, and a 64-bit value could no longer
// be set. The bit rate for video has to stay a std::int32_t, because StartRecording reads it as
// one.
Values DefaultProperties() {
    return {
        {"AutoExposureCompensation", 0},
        {"AutoFocus", true},
        {"AutoExposureLock", false},
        {"AutoExposureEnabled", true},
        {"SensorExposureTime", std::int64_t{8'000'000}},
        {"SensorSensitivity", 400},
        {"EnableAudioRecording", false},
        {"AudioSamplingRate", 48'000},
        {"AudioEncodingBitRate", 128'000},
        {"VideoEncodingBitRate", 8'000'000},
        {"VideoOutputFormat", 2},
        {"FocalLength", 3.2f},
        {"FocalDistance", 0.5f},
    };
}

// Several entries depend on each other and have to change together. A sensor 4.8 mm wide with 1920
// pixels has pixels of 0.0025 mm, and so has one 2.7 mm high with 1080. The focal length of 3.2 mm
// divided by 0.0025 mm gives the 1280 that opens the intrinsic calibration, and its 960 and 540
// are the middle of the pixel array. The frame rate ranges are pairs of lowest and highest, for
// the rates 30, 60 and 120 found in the modes.
const Values& Characteristics() {
    static const Values values{
        {"ColorCorrectionAvailableAberrationModes", Ints{0, 1}},
        {"ControlAeAvailableAntibandingModes", Ints{0, 1, 2, 3}},
        {"ControlAeAvailableTargetFpsRanges", Ints{30, 30, 60, 60, 120, 120}},
        {"ControlAeCompensationRange", Ints{-2, 2}},
        {"ControlAeCompensationStep", Floats{1}},
        {"ControlAeLockAvailable", true},
        {"ControlAfAvailableModes", Ints{0, 1, 3}},
        {"ControlAvailableEffects", Ints{0}},
        {"ControlAvailableModes", Ints{0, 1}},
        {"ControlAvailableSceneModes", Ints{0}},
        {"ControlAvailableVideoStabilizationModes", Ints{0}},
        {"ControlAwbAvailableModes", Ints{0, 1}},
        {"ControlAwbLockAvailable", true},
        {"ControlMaxRegionsAe", 1},
        {"ControlMaxRegionsAf", 1},
        {"ControlMaxRegionsAwb", 0},
        {"ControlPostRawSensitivityBoostRange", Ints{100, 100}},
        {"DepthDepthIsExclusive", false},
        {"DistortionCorrectionAvailableModes", Ints{0}},
        {"EdgeAvailableEdgeModes", Ints{0, 1}},
        {"FlashInfoAvailable", false},
        {"HotPixelAvailableHotPixelModes", Ints{0, 1}},
        {"InfoSupportedHardwareLevel", 1},
        {"InfoVersion", std::string("Simulated camera 1.0")},
        {"JpegAvailableThumbnailSizes", Ints{0, 0, 320, 180}},
        {"LensDistortion", Floats{0, 0, 0, 0, 0}},
        {"LensFacing", 1},
        {"LensInfoAvailableApertures", Floats{2}},
        {"LensInfoAvailableFilterDensities", Floats{0}},
        {"LensInfoAvailableFocalLengths", Floats{3.2f}},
        {"LensInfoAvailableOpticalStabilization", Ints{0}},
        {"LensInfoFocusDistanceCalibration", 1},
        {"LensInfoHyperfocalDistance", 0.5f},
        {"LensInfoMinimumFocusDistance", 10.0f},
        {"LensIntrinsicCalibration", Floats{1280, 1280, 960, 540, 0}},
        {"LensPoseReference", 0},
        {"LensPoseRotation", Floats{0, 0, 0, 1}},
        {"LensPoseTranslation", Floats{0, 0, 0}},
        {"LogicalMultiCameraSensorSyncType", 0},
        {"NoiseReductionAvailableNoiseReductionModes", Ints{0, 1}},
        {"ReprocessMaxCaptureStall", 2},
        {"RequestAvailableCapabilities", Ints{0, 1, 9}},
        {"RequestMaxNumInputStreams", 0},
        {"RequestMaxNumOutputProc", 3},
        {"RequestMaxNumOutputProcStalling", 1},
        {"RequestMaxNumOutputRaw", 0},
        {"RequestPartialResultCount", 1},
        {"RequestPipelineMaxDepth", true},
        {"ScalerAvailableMaxDigitalZoom", 1.0f},
        {"ScalerCroppingType", 0},
        {"SensorAvailableTestPatternModes", Ints{0, 2}},
        {"SensorInfoActiveArraySize", Ints{0, 0, 1920, 1080}},
        {"SensorInfoColorFilterArrangement", 0},
        {"SensorInfoExposureTimeRange", std::vector<std::int64_t>{100'000, 5'000'000'000}},
        {"SensorInfoLensShadingApplied", true},
        {"SensorInfoMaxFrameDuration", std::int64_t{5'000'000'000}},
        {"SensorInfoPhysicalSize", Floats{4.8f, 2.7f}},
        {"SensorInfoPixelArraySize", Ints{1920, 1080}},
        {"SensorInfoPreCorrectionActiveArraySize", Ints{0, 0, 1920, 1080}},
        {"SensorInfoSensitivityRange", Ints{100, 3200}},
        {"SensorInfoTimestampSource", 1},
        {"SensorInfoWhiteLevel", 1023},
        {"SensorMaxAnalogSensitivity", 1600},
        {"sensorOpticalBlackRegions", Ints{}},
        {"SensorOrientation", 0},
        {"SensorReferenceIlluminant1", 21},
        {"SensorReferenceIlluminant2", false},
        {"ShadingAvailableModes", Ints{0, 1}},
        {"StatisticsInfoAvailableFaceDetectModes", Ints{0}},
        {"StatisticsInfoAvailableHotPixelMapModes", std::vector<bool>{false, true}},
        {"StatisticsInfoAvailableLensShadingMapModes", Ints{0}},
        {"StatisticsInfoAvailableOisDataModes", Ints{0}},
        {"StatisticsInfoMaxFaceCount", 0},
        {"SyncMaxLatency", 0},
        {"TonemapAvailableToneMapModes", Ints{1}},
        {"TonemapMaxCurvePoints", 64},
    };
    return values;
}

}  // namespace Kivra::Devices::CameraCatalog
