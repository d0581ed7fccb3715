#pragma once

namespace Orvane::Platform::ShaderSources {

// Vertex inputs shared by every mesh program: the mesh (locations 0–3) and one instance each
// (model matrix at 4–7, colour at 8).
extern const char* const LitVertex;
extern const char* const LitFragment;
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const OutlineVertex;
extern const char* const FlatFragment;
extern const char* const StretchVertex;
extern const char* const StretchFragment;

} // namespace Orvane::Platform::ShaderSources
