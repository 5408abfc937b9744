#pragma once

#include "protocol/core.h"
#include "protocol/lumo.pb.h"
#include "protocol/lumo_enums.h"

/// The messages exchanged with a device. The services are in lumo_services.h.
namespace Kivra::GRPC::Lumo {

using ::Kivra::ActiveMessage;
using ::Kivra::AnchorIdsReply;
using ::Kivra::CameraFeedRequest;
using ::Kivra::CameraFeedResponse;
using ::Kivra::ComponentFieldMessage;
using ::Kivra::ComponentRequest;
using ::Kivra::CreateAnchorRequest;
using ::Kivra::CreateGuardianRequest;
using ::Kivra::CreatePrimitiveRequest;
using ::Kivra::DownloadVideoRequest;
using ::Kivra::DrawCircleRequest;
using ::Kivra::DrawCubeRequest;
using ::Kivra::DrawLine2DRequest;
using ::Kivra::DrawLine3DRequest;
using ::Kivra::DrawRectRequest;
using ::Kivra::DrawRequest;
using ::Kivra::DrawSphereRequest;
using ::Kivra::FieldInfo;
using ::Kivra::FieldInfos;
using ::Kivra::FieldTypeEnum;
using ::Kivra::GameStateReply;
using ::Kivra::GetAllVideoFilesResponse;
using ::Kivra::GetCameraCharacteristicsRequest;
using ::Kivra::GetGuardianIdsResponse;
using ::Kivra::GetGuardianResponse;
using ::Kivra::GetMaterialColorRequest;
using ::Kivra::GetRecorderFieldRequest;
using ::Kivra::GetTransformRequest;
using ::Kivra::GetVideoRecordingSettingResponse;
using ::Kivra::GuardianRequest;
using ::Kivra::HandednessTypes;
using ::Kivra::HandInfoResponse;
using ::Kivra::HandJoints;
using ::Kivra::InstantiateRequest;
using ::Kivra::NameRequest;
using ::Kivra::ObjectIdMessage;
using ::Kivra::PlaceableDto;
using ::Kivra::RenderingRequest;
using ::Kivra::RenderingResponse;
using ::Kivra::SetAnchorVisiliblityRequest;
using ::Kivra::SetMaterialColorRequest;
using ::Kivra::SetMaterialFloatRequest;
using ::Kivra::SetMaterialInt32Request;
using ::Kivra::SetMaterialTextureRequest;
using ::Kivra::SetNameRequest;
using ::Kivra::SetParentRequest;
using ::Kivra::SetPlaceableEvent;
using ::Kivra::SetPlaceableReply;
using ::Kivra::SetPlaceableRequest;
using ::Kivra::SetRecorderFieldRequest;
using ::Kivra::SetRendererEnabledRequest;
using ::Kivra::SetTransformRequest;
using ::Kivra::SetupReply;
using ::Kivra::StartMediaRecoderRequest;
using ::Kivra::StartRecordingRequest;
using ::Kivra::StartRecordingResponse;
using ::Kivra::TransformMessage;
using ::Kivra::TwoHandsInfoResponse;
using ::Kivra::VideoRecordingSettings;

}  // namespace Kivra::GRPC::Lumo
