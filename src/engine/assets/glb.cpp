// Reads glTF 2.0 binaries into ModelData. tinygltf parses the JSON; everything it hands over is then checked
// here once, before a single byte of a buffer is read, and converted from glTF's right-handed space to ours
// by mirroring z.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/assets/model_data.h"

namespace sashay {
namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;

// glTF's space to ours: z changes sign.
Vec3 Mirrored(Vec3 vector) { return {vector.x, vector.y, -vector.z}; }
// The same turn seen in a mirror: the axis mirrors and the sense of turning flips.
Quat Mirrored(Quat rotation) { return glm::normalize(Quat(rotation.w, -rotation.x, -rotation.y, rotation.z)); }
// Mirrors on both sides of the matrix, so it maps mirrored points to mirrored points. Entries with
// exactly one of row and column equal to 2 change sign; [2][2] would change twice and so stays. In
// a translation matrix, [3][2], the z offset, flips just as it does for a position.
Mat4 Mirrored(Mat4 matrix) {
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      if ((column == 2) != (row == 2)) matrix[column][row] = -matrix[column][row];
  return matrix;
}

// The sRGB transfer curve, with a straight piece near black. The input is clamped first, so
// factors above 1 end at 1. For example, linear 0.5 becomes about 0.735.
float ToScreen(float linear) {
  linear = std::clamp(linear, 0.f, 1.f);
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}
// glTF colours are linear; ours are as on screen.
Color ToScreen(Vec4 linear) { return {ToScreen(linear.r), ToScreen(linear.g), ToScreen(linear.b), linear.a}; }

// The caller must have made sure that four bytes lie at the offset. memcpy allows any alignment;
// the bytes are taken in the order they lie, so the host must be little-endian like the file.
std::uint32_t ReadWord(std::string_view bytes, std::size_t offset) {
  std::uint32_t word;
  std::memcpy(&word, bytes.data() + offset, 4);
  return word;
}

// tinygltf hands pictures to this while it parses. Those in a buffer view wait until the view has been checked;
// those in a data URI arrive as bytes of their own and are decoded at once.
bool LoadPicture(tinygltf::Image* image, int index, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void* whatPointer) {
  // Returning true without pixels leaves the image for ReadImages, which finds the view by its
  // index and decodes it there.
  if (image->bufferView >= 0) return true;
  try {
    auto what = fmt::format("{} image {}", *static_cast<const std::string*>(whatPointer), index);
    Image picture = DecodePng({reinterpret_cast<const char*>(bytes), std::size_t(std::max(size, 0))}, what);
    image->width = picture.size.x;
    // These fields and the pixels are what ReadImages looks for when an image has no buffer view:
    // four components of 8 bits and a list that is not empty.
    image->height = picture.size.y;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(picture.pixels);
    return true;
  } catch (const std::exception& failure) {
    *error += failure.what();
    // The failure goes back as text and a false result instead of an exception passing through the
    // parser; Parse then puts the text in its own message.
    return false;
  }
}

// A model is one file: nothing beside it is read.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
// The text added here ends up in the message with which Parse fails, so the user learns which
// outside file the model wanted.
bool ReadNoFile(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
  if (error) *error += fmt::format("refers to the file \"{}\" beside it, which is not read", path);
  return false;
}
bool WriteNoFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// A checked accessor: every element lies inside its buffer.
struct Elements {
  const unsigned char* data = nullptr;  // Null when the accessor has no view and reads as zeros.
  // Stride is the distance in bytes from one element to the next. It may exceed the element's size
  // when attributes are interleaved in one view.
  std::size_t stride = 0, count = 0;
  int componentType = 0, components = 0;
  bool isNormalized = false;

  // Reads one component as a float, whatever its stored type. Normalised integers are scaled to
  // their range: an unsigned byte of 51 gives 51 / 255 = 0.2. The element and component must be in
  // range, as only Accessor checks bounds, and it does so once for the whole accessor.
  float Float(std::size_t element, int component) const {
    if (!data) return 0;
    const unsigned char* at = data + element * stride;
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(at, component);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Scaled(Load<std::uint8_t>(at, component), 255);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Scaled(Load<std::uint16_t>(at, component), 65535);
      // A signed byte reaches -128, and -128 / 127 would fall just below -1, hence the clamp. It
      // suits normalised values only; signed types are admitted by kRotations alone, which insists
      // on those.
      case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(Scaled(Load<std::int8_t>(at, component), 127), -1.f);
      case TINYGLTF_COMPONENT_TYPE_SHORT: return std::max(Scaled(Load<std::int16_t>(at, component), 32767), -1.f);
      default: return float(Integer(element, component));
    }
  }
  // For joints and vertex indices, which must not be scaled or pass through a float: a float
  // cannot hold every 32-bit integer exactly.
  std::uint32_t Integer(std::size_t element, int component) const {
    if (!data) return 0;
    const unsigned char* at = data + element * stride;
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<std::uint8_t>(at, component);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<std::uint16_t>(at, component);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<std::uint32_t>(at, component);
      default: return 0;
    }
  }
  // Components that the accessor lacks stay 0, so a three-component colour comes out with alpha 0
  // and ReadPrimitive has to set it to 1.
  Vec4 Vector(std::size_t element) const {
    Vec4 result(0);
    for (int i = 0; i < components && i < 4; ++i) result[i] = Float(element, i);
    return result;
  }
  // Both glTF and glm store matrices column by column, so component 12 lands in [3][0], the x of
  // the translation. The components must be packed, which holds for the floats that kMat4Float
  // demands.
  Mat4 Matrix(std::size_t element) const {
    Mat4 result(1);
    for (int i = 0; i < 16; ++i) result[i / 4][i % 4] = Float(element, i);
    return result;
  }

 private:
  template <class T>
  static T Load(const unsigned char* at, int component) {
    T value;
    // An accessor may start at an address that does not suit T, so the value is copied out rather
    // than read through a cast pointer.
    std::memcpy(&value, at + std::size_t(component) * sizeof(T), sizeof(T));
    return value;
  }
  float Scaled(float value, float largest) const { return isNormalized ? value / largest : value; }
};

// What an attribute may be: its element types and component types.
struct Shape {
  // The lists only point at their arrays. Those live as long as a Shape that is brace-initialised
  // in place, as the constants below are; a constructor taking the lists would leave them
  // dangling.
  std::initializer_list<int> types;
  std::initializer_list<int> componentTypes;
  bool mustBeNormalized = false;  // For integer components.
};

const Shape kScalarFloat{{TINYGLTF_TYPE_SCALAR}, {TINYGLTF_COMPONENT_TYPE_FLOAT}};
const Shape kVec3Float{{TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT}};
const Shape kMat4Float{{TINYGLTF_TYPE_MAT4}, {TINYGLTF_COMPONENT_TYPE_FLOAT}};
const Shape kIndices{{TINYGLTF_TYPE_SCALAR},
                     {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}};
const Shape kUvs{
    {TINYGLTF_TYPE_VEC2},
    {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
    true};
const Shape kColors{
    {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
    {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
    true};
// Joints are whole numbers, so normalisation is not asked for; ReadInfluences reads them with
// Integer, which ignores that flag.
const Shape kJoints{{TINYGLTF_TYPE_VEC4},
                    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}};
const Shape kWeights{
    {TINYGLTF_TYPE_VEC4},
    {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
    true};
const Shape kRotations{{TINYGLTF_TYPE_VEC4},
                       {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_BYTE, TINYGLTF_COMPONENT_TYPE_SHORT},
                       true};

// Turns one file into a ModelData. It parses into gltf_, checks that, then converts it part by
// part; the first problem throws and no model comes out. All its state belongs to the one reader,
// so several files can be decoded at once on different threads.
class GlbReader {
 public:
  // The bytes are viewed, not copied, and must outlive the reader; the name is copied, and Parse
  // lends its address to the picture loader.
  GlbReader(std::string_view bytes, std::string_view what) : bytes_(bytes), what_(what) {}

  // The order matters. CheckViews comes before anything that reads a buffer, and OrderNodes before
  // ReadSkins and ReadNodes, which use newIndex_. ReadMeshes checks against the model's materials,
  // and ReadNodes against its meshes and skins, so those must be filled already. CheckJoints needs
  // the nodes as well as largestJoint_ from ReadMeshes.
  ModelData Read() {
    CheckContainer();
    Parse();
    CheckViews();
    OrderNodes();
    ModelData model;
    ReadImages(model);
    ReadMaterials(model);
    ReadSkins(model);
    ReadMeshes(model);
    ReadNodes(model);
    CheckJoints(model);
    ReadClips(model);
    return model;
  }

 private:
  // Puts the file's name before the message and throws. It never returns, so code after a failed
  // check may rely on what was checked.
  template <class... Arguments>
  [[noreturn]] void Fail(fmt::format_string<Arguments...> format, Arguments&&... arguments) const {
    throw std::runtime_error(fmt::format("{}: {}", what_, fmt::format(format, std::forward<Arguments>(arguments)...)));
  }

  // tinygltf trusts the chunk lengths a little too far, so the layout is checked before it looks.
  void CheckContainer() {
    // Twelve bytes of file header and eight of the first chunk's header; with fewer, the ReadWord
    // calls below could run past the end.
    if (bytes_.size() < 20) Fail("too short for a glTF binary ({} bytes)", bytes_.size());
    if (ReadWord(bytes_, 0) != kGlbMagic) Fail("not a glTF binary");
    if (ReadWord(bytes_, 4) != 2) Fail("glTF binary version {} is not 2", ReadWord(bytes_, 4));
    std::uint32_t length = ReadWord(bytes_, 8);
    if (length > bytes_.size()) Fail("truncated: the file says {} bytes but has {}", length, bytes_.size());
    // Kept in 64 bits so that adding a chunk size near 4 GiB cannot wrap round. A JSON chunk of
    // 100 bytes moves it from 12 to 12 + 8 + 100 = 120.
    std::uint64_t offset = 12;
    for (int chunk = 0; offset < length; ++chunk) {
      if (length - offset < 8) Fail("truncated in the header of chunk {}", chunk);
      std::uint64_t size = ReadWord(bytes_, offset), type = ReadWord(bytes_, offset + 4);
      // The subtraction cannot go below zero, since the test above has shown that at least eight
      // bytes remain.
      if (size > length - offset - 8) Fail("truncated: chunk {} needs {} bytes", chunk, size);
      if (chunk == 0 && type != kJsonChunk) Fail("the first chunk is not JSON");
      if (chunk == 1 && type != kBinChunk) Fail("the second chunk is not binary data");
      offset += 8 + size;
    }
    // The loop did not run at all, which means that the stated length is 12 or less.
    if (offset == 12) Fail("has no JSON chunk");
    length_ = length;  // Bytes after the stated length are not part of the file.
  }

  void Parse() {
    tinygltf::TinyGLTF parser;
    // The callbacks replace tinygltf's own picture decoding and file access, so they must be set
    // before the load starts.
    parser.SetImageLoader(LoadPicture, &what_);
    parser.SetFsCallbacks({NoFileExists, SamePath, ReadNoFile, WriteNoFile, nullptr});
    // Without this, the extras_json_string fields that Extras reads would stay empty, and extras
    // and animation events would be lost without an error.
    parser.SetStoreOriginalJSONForExtrasAndExtensions(true);
    std::string error, warning;
    bool isRead = false;
    try {
      // Takes length_, not the size of bytes_, so the parser sees just the part that
      // CheckContainer walked through. Warnings are collected but not reported.
      isRead = parser.LoadBinaryFromMemory(&gltf_, &error, &warning,
                                           reinterpret_cast<const unsigned char*>(bytes_.data()), length_, "");
    } catch (const std::exception& failure) {
      error += failure.what();
    }
    if (!isRead) {
      while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
      Fail("invalid glTF: {}", error.empty() ? std::string("unreadable") : error);
    }
  }

  // Shows that each view lies inside an existing buffer. Accessor and ReadImages rely on it: they
  // index gltf_.buffers with a view's buffer without checking again.
  void CheckViews() const {
    for (std::size_t i = 0; i < gltf_.buffers.size(); ++i)
      if (gltf_.buffers[i].data.empty()) Fail("buffer {} is missing or empty", i);
    for (std::size_t i = 0; i < gltf_.bufferViews.size(); ++i) {
      const auto& view = gltf_.bufferViews[i];
      const auto& buffer = At(gltf_.buffers, view.buffer, "buffer", fmt::format("buffer view {}", i)).data;
      // Written with a subtraction because offset + length could wrap round for huge values and
      // pass. The first half of the test keeps that subtraction from going below zero.
      if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        Fail("buffer view {} reaches past the end of buffer {} ({} + {} > {} bytes)", i, view.buffer, view.byteOffset,
             view.byteLength, buffer.size());
      // A stride of 0 means that the elements are packed, and Accessor then uses their size. The
      // upper limit also keeps its product of count and stride from overflowing.
      if (view.byteStride != 0 && (view.byteStride < 4 || view.byteStride > 252))
        Fail("buffer view {} has a stride of {} bytes", i, view.byteStride);
    }
  }

  // The bounds check for indices that come from the file. A negative index, which tinygltf uses
  // for an absent reference, fails as well, so callers test optional references first.
  template <class T>
  const T& At(const std::vector<T>& list, int index, std::string_view kind, std::string_view user) const {
    if (index < 0 || std::size_t(index) >= list.size())
      Fail("{} refers to {} {}, but there are {}", user, kind, index, list.size());
    return list[std::size_t(index)];
  }

  // Resolves an accessor into Elements after checking its type and its reach, so that the reads
  // afterwards need no checks. The user names who asked, for the error message.
  Elements Accessor(int index, const Shape& shape, std::string_view user) const {
    const auto& accessor = At(gltf_.accessors, index, "accessor", user);
    auto where = fmt::format("accessor {} ({})", index, user);
    if (accessor.sparse.isSparse) Fail("{} is sparse, which is not supported", where);
    if (std::find(shape.types.begin(), shape.types.end(), accessor.type) == shape.types.end() ||
        std::find(shape.componentTypes.begin(), shape.componentTypes.end(), accessor.componentType) ==
            shape.componentTypes.end())
      Fail("{} has the wrong type", where);
    Elements elements;
    elements.componentType = accessor.componentType;
    elements.components = tinygltf::GetNumComponentsInType(std::uint32_t(accessor.type));
    elements.isNormalized = accessor.normalized;
    elements.count = accessor.count;
    // Unscaled integers would be read as weights or coordinates of up to 65535. Floats pass, as
    // the flag has no meaning for them.
    if (shape.mustBeNormalized && accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !accessor.normalized)
      Fail("{} holds integers that are not normalised", where);
    // With no view the data pointer stays null and the elements read as zeros; the count still
    // stands, so callers loop over it as usual.
    if (accessor.bufferView < 0) return elements;

    const auto& view = At(gltf_.bufferViews, accessor.bufferView, "buffer view", where);
    std::size_t size = std::size_t(elements.components) *
                       std::size_t(tinygltf::GetComponentSizeInBytes(std::uint32_t(accessor.componentType)));
    elements.stride = view.byteStride ? view.byteStride : size;
    if (accessor.count > 0) {
      // The last element needs only its own size, not a whole stride: three of 12 bytes at a
      // stride of 16 take 2 * 16 + 12 = 44 bytes, not 48. Limiting the count to the view's length
      // first keeps the product from overflowing, and && stops before the last subtraction could
      // go below zero.
      bool fits = accessor.byteOffset <= view.byteLength && accessor.count <= view.byteLength &&
                  (accessor.count - 1) * elements.stride + size <= view.byteLength - accessor.byteOffset;
      if (!fits)
        Fail("{} reaches past the end of buffer view {}: {} elements of {} bytes from byte {}", where,
             accessor.bufferView, accessor.count, size, accessor.byteOffset);
    }
    elements.data = gltf_.buffers[std::size_t(view.buffer)].data.data() + view.byteOffset + accessor.byteOffset;
    return elements;
  }

  // Absent extras become an empty object, so that callers can look up keys without a special case.
  Json Extras(const std::string& text, std::string_view user) const {
    if (text.empty()) return Json::object();
    try {
      return Json::parse(text);
    } catch (const std::exception& failure) {
      Fail("the extras of {} are not JSON: {}", user, failure.what());
    }
  }

  // Parents come first in ModelData, so the forest is checked and laid out in depth-first order.
  void OrderNodes() {
    // First records each node's parent, refusing a second one. With a single parent each, the only
    // thing left that can spoil the forest is a cycle, which the next loop looks for.
    std::size_t count = gltf_.nodes.size();
    std::vector<int> parent(count, -1);
    for (std::size_t i = 0; i < count; ++i)
      for (int child : gltf_.nodes[i].children) {
        At(gltf_.nodes, child, "node", fmt::format("node {}", i));
        if (std::size_t(child) == i) Fail("node {} is its own ancestor", i);
        // This also catches a child listed twice by the same node, which is then named as both
        // parents.
        if (parent[std::size_t(child)] >= 0)
          Fail("node {} has two parents, {} and {}", child, parent[std::size_t(child)], i);
        parent[std::size_t(child)] = int(i);
      }
    for (std::size_t i = 0; i < count; ++i) {
      int above = parent[i];
      // Walks up from the node. A node on a cycle meets itself again; one that hangs below a cycle
      // never does, and the step limit ends its walk.
      for (std::size_t steps = 0; above >= 0; ++steps, above = parent[std::size_t(above)])
        if (std::size_t(above) == i || steps > count) Fail("node {} is its own ancestor", i);
    }
    // If node 2 is the parent of 0 and 1, order_ becomes {2, 0, 1} and newIndex_ {1, 2, 0}: the
    // two are inverses of each other.
    newIndex_.assign(count, -1);
    order_.clear();
    // Without recursion, so that a deep chain cannot exhaust the stack.
    std::vector<int> stack;
    for (std::size_t root = 0; root < count; ++root) {
      if (parent[root] >= 0) continue;
      stack.push_back(int(root));
      while (!stack.empty()) {
        int node = stack.back();
        stack.pop_back();
        newIndex_[std::size_t(node)] = int(order_.size());
        order_.push_back(node);
        const auto& children = gltf_.nodes[std::size_t(node)].children;
        // Pushed in reverse, so that the first child is popped first and siblings keep the file's
        // order.
        stack.insert(stack.end(), children.rbegin(), children.rend());
      }
    }
  }

  // Each image adds exactly one picture, so the image index that a material takes from the file
  // also fits model.images.
  void ReadImages(ModelData& model) const {
    for (std::size_t i = 0; i < gltf_.images.size(); ++i) {
      const auto& image = gltf_.images[i];
      Image& picture = model.images.emplace_back();
      if (image.bufferView >= 0) {
        const auto& view = At(gltf_.bufferViews, image.bufferView, "buffer view", fmt::format("image {}", i));
        const auto& buffer = gltf_.buffers[std::size_t(view.buffer)].data;
        picture = DecodePng({reinterpret_cast<const char*>(buffer.data() + view.byteOffset), view.byteLength},
                            fmt::format("{} image {}", what_, i));
      } else if (image.component == 4 && image.bits == 8 && !image.image.empty()) {
        picture.size = Int2(image.width, image.height);
        picture.pixels = image.image;
      } else {
        Fail("image {} has no picture in the file", i);
      }
    }
  }

  void ReadMaterials(ModelData& model) const {
    for (std::size_t i = 0; i < gltf_.materials.size(); ++i) {
      const auto& source = gltf_.materials[i];
      auto user = fmt::format("material {}", i);
      MaterialData& material = model.materials.emplace_back();
      material.name = source.name;
      const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
      // The factor is converted only when it is complete; otherwise the material keeps its default
      // colour.
      if (factor.size() == 4)
        material.baseColor = ToScreen(Vec4(float(factor[0]), float(factor[1]), float(factor[2]), float(factor[3])));
      if (int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
        // A texture may name no image. Its source is then negative and stays so in the material;
        // one that is set must exist.
        material.texture = At(gltf_.textures, texture, "texture", user).source;
        if (material.texture >= 0) At(gltf_.images, material.texture, "image", fmt::format("texture {}", texture));
      }
      if (source.alphaMode == "MASK")
        material.blend = MaterialData::Blend::Cutout;
      else if (source.alphaMode == "BLEND")
        material.blend = MaterialData::Blend::Transparent;
      else if (source.alphaMode != "OPAQUE")
        Fail("{} has the unknown alpha mode \"{}\"", user, source.alphaMode);
      material.cutoff = float(source.alphaCutoff);
      material.isDoubleSided = source.doubleSided;
      material.isUnlit = source.extensions.count("KHR_materials_unlit") > 0;
      material.extras = Extras(source.extras_json_string, user);
    }
  }

  // Joints are stored as places in the model's node list, not the file's numbers, hence newIndex_.
  void ReadSkins(ModelData& model) const {
    for (std::size_t i = 0; i < gltf_.skins.size(); ++i) {
      const auto& source = gltf_.skins[i];
      auto user = fmt::format("skin {}", i);
      SkinData& skin = model.skins.emplace_back();
      for (int joint : source.joints) {
        At(gltf_.nodes, joint, "node", user);
        skin.joints.push_back(newIndex_[std::size_t(joint)]);
      }
      if (source.inverseBindMatrices >= 0) {
        Elements matrices = Accessor(source.inverseBindMatrices, kMat4Float, user + " inverse bind matrices");
        // More matrices than joints are accepted and the surplus is ignored; fewer would leave
        // joints without one.
        if (matrices.count < skin.joints.size())
          Fail("{} has {} joints but {} inverse bind matrices", user, skin.joints.size(), matrices.count);
        for (std::size_t j = 0; j < skin.joints.size(); ++j)
          skin.inverseBindMatrices.push_back(Mirrored(matrices.Matrix(j)));
      } else {
        // Without matrices in the file each joint gets the identity, so the two lists have the
        // same length either way.
        skin.inverseBindMatrices.assign(skin.joints.size(), Mat4(1));
      }
    }
  }

  // Joins the primitives of a mesh into one set of vertex lists, with one part for each. Positions
  // and normals always have one entry per vertex; uvs, colours and joints have either one per
  // vertex or none at all.
  void ReadMeshes(ModelData& model) {
    largestJoint_.assign(gltf_.meshes.size(), -1);
    for (std::size_t i = 0; i < gltf_.meshes.size(); ++i) {
      MeshData& mesh = model.meshes.emplace_back();
      const auto& primitives = gltf_.meshes[i].primitives;
      auto has = [&](const char* name) {
        return std::any_of(primitives.begin(), primitives.end(),
                           [&](const auto& primitive) { return primitive.attributes.count(name) > 0; });
      };
      // Asked of the whole mesh beforehand: if any primitive has uvs, those without must add
      // filler, or the uvs of later ones would belong to the wrong vertices.
      bool hasUvs = has("TEXCOORD_0"), hasColors = has("COLOR_0"), hasJoints = has("JOINTS_0");
      for (std::size_t p = 0; p < primitives.size(); ++p)
        ReadPrimitive(model, mesh, primitives[p], fmt::format("mesh {} primitive {}", i, p), hasUvs, hasColors,
                      hasJoints, largestJoint_[i]);
      for (Vec3 position : mesh.positions) mesh.bounds.Include(position);
    }
  }

  void ReadPrimitive(const ModelData& model, MeshData& mesh, const tinygltf::Primitive& primitive,
                     const std::string& user, bool hasUvs, bool hasColors, bool hasJoints, int& largestJoint) {
    // A mode of -1 counts as triangles too. Strips and fans are refused, as the index handling
    // below takes corners three at a time.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
      Fail("{} is not made of triangles (mode {})", user, primitive.mode);
    auto attribute = [&](const char* name) {
      auto found = primitive.attributes.find(name);
      return found == primitive.attributes.end() ? -1 : found->second;
    };
    if (attribute("POSITION") < 0) Fail("{} has no positions", user);
    Elements positions = Accessor(attribute("POSITION"), kVec3Float, user + " positions");
    std::size_t first = mesh.positions.size(), count = positions.count;
    // Indices into the joined mesh have 32 bits, and the first vertex plus an index has to fit in
    // them.
    if (first + count > std::numeric_limits<std::uint32_t>::max()) Fail("{} has too many vertices", user);
    // Each attribute must have one element per position; a shorter one would be read past its end
    // in the loops below.
    auto sameCount = [&](const char* name, const Shape& shape) {
      Elements elements = Accessor(attribute(name), shape, fmt::format("{} {}", user, name));
      if (elements.count != count) Fail("{} has {} {} for {} positions", user, elements.count, name, count);
      return elements;
    };

    for (std::size_t v = 0; v < count; ++v) mesh.positions.push_back(Mirrored(Vec3(positions.Vector(v))));

    std::vector<std::uint32_t> indices;
    if (primitive.indices >= 0) {
      Elements source = Accessor(primitive.indices, kIndices, user + " indices");
      for (std::size_t n = 0; n < source.count; ++n) {
        std::uint32_t index = source.Integer(n, 0);
        // Indices count from the primitive's own first vertex here. This check is what lets
        // AddSmoothNormals use them to index its sums.
        if (index >= count) Fail("{} index {} points at vertex {}, but there are {}", user, n, index, count);
        indices.push_back(index);
      }
    } else {
      // Without indices the vertices are taken in order, three to a triangle.
      for (std::size_t v = 0; v < count; ++v) indices.push_back(std::uint32_t(v));
    }
    if (indices.size() % 3) Fail("{} has {} indices, which is no whole number of triangles", user, indices.size());
    // Mirroring turns the file's counter-clockwise fronts clockwise in our space only once the corners swap.
    for (std::size_t t = 0; t < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);

    if (attribute("NORMAL") >= 0) {
      Elements normals = sameCount("NORMAL", kVec3Float);
      for (std::size_t v = 0; v < count; ++v) mesh.normals.push_back(Mirrored(Vec3(normals.Vector(v))));
    } else {
      // Has to come after the corner swap. File corners (0,0,0), (1,0,0), (0,1,0) face +z, which
      // mirrors to -z; with the last two swapped, the cross product gives (0,0,-1) as it should.
      AddSmoothNormals(mesh, first, indices);
    }
    if (attribute("TEXCOORD_0") >= 0) {
      Elements uvs = sameCount("TEXCOORD_0", kUvs);
      for (std::size_t v = 0; v < count; ++v) mesh.uvs.push_back(Vec2(uvs.Vector(v)));
    } else if (hasUvs) {
      // Grows the list to the number of positions so far, which fills in just this primitive's
      // vertices, as the earlier ones have had their turn.
      mesh.uvs.resize(mesh.positions.size(), Vec2(0));
    }
    if (attribute("COLOR_0") >= 0) {
      Elements colors = sameCount("COLOR_0", kColors);
      for (std::size_t v = 0; v < count; ++v) {
        Vec4 color = colors.Vector(v);
        if (colors.components == 3) color.a = 1;
        mesh.colors.push_back(ToScreen(color));
      }
    } else if (hasColors) {
      mesh.colors.resize(mesh.positions.size(), kWhite);
    }
    if (attribute("JOINTS_0") >= 0) {
      ReadInfluences(mesh, attribute, count, user, sameCount, largestJoint);
    } else if (hasJoints) {
      // Filler vertices follow joint 0 with full weight. They do not raise largestJoint.
      mesh.joints.resize(mesh.positions.size(), {0, 0});
      mesh.weights.resize(mesh.positions.size(), Vec2(1, 0));
    }

    MeshData::Part& part = mesh.parts.emplace_back();
    part.firstIndex = std::uint32_t(mesh.indices.size());
    part.indexCount = std::uint32_t(indices.size());
    if (primitive.material >= 0) At(model.materials, primitive.material, "material", user);
    part.material = primitive.material;
    // Moves the indices from the primitive's own count to the joined mesh's. If 100 vertices came
    // before, index 2 becomes 102.
    for (std::uint32_t index : indices) mesh.indices.push_back(std::uint32_t(first) + index);
  }

  // Up to eight influences in the file; the two heaviest stay, scaled to add up to 1.
  template <class Attribute, class SameCount>
  void ReadInfluences(MeshData& mesh, const Attribute& attribute, std::size_t count, const std::string& user,
                      const SameCount& sameCount, int& largestJoint) {
    if (attribute("WEIGHTS_0") < 0) Fail("{} has joints without weights", user);
    // Sets of four joints and four weights. A second set is used only when both its halves are
    // there.
    std::vector<std::pair<Elements, Elements>> sets{{sameCount("JOINTS_0", kJoints), sameCount("WEIGHTS_0", kWeights)}};
    if (attribute("JOINTS_1") >= 0 && attribute("WEIGHTS_1") >= 0)
      sets.emplace_back(sameCount("JOINTS_1", kJoints), sameCount("WEIGHTS_1", kWeights));
    for (std::size_t v = 0; v < count; ++v) {
      // A weight of -1 marks an empty place: any weight above 0 beats it, and the tests further
      // down recognise it.
      std::array<std::pair<float, std::uint32_t>, 2> best{{{-1.f, 0}, {-1.f, 0}}};
      for (const auto& [joints, weights] : sets)
        for (int k = 0; k < 4; ++k) {
          float weight = weights.Float(v, k);
          std::uint32_t joint = joints.Integer(v, k);
          if (weight <= 0) continue;
          // Joints are stored in one byte. The check comes after the weight test because files may
          // leave any number in an unused influence.
          if (joint > 255) Fail("{} vertex {} uses joint {}; at most 256 joints are supported", user, v, joint);
          if (weight > best[0].first) {
            // The former heaviest moves to second place before it is overwritten. On a tie the
            // earlier influence keeps the first place.
            best[1] = best[0];
            best[0] = {weight, joint};
          } else if (weight > best[1].first) {
            best[1] = {weight, joint};
          }
        }
      float total = std::max(best[0].first, 0.f) + std::max(best[1].first, 0.f);
      // No influence has any weight, so dividing by the total is not possible; the vertex follows
      // joint 0 instead.
      if (total <= 0) {
        mesh.joints.push_back({0, 0});
        mesh.weights.push_back(Vec2(1, 0));
        continue;
      }
      mesh.joints.push_back({std::uint8_t(best[0].second), std::uint8_t(best[1].first > 0 ? best[1].second : 0)});
      // Weights of 0.5, 0.3 and 0.2 keep the first two, whose total is 0.8, and become 0.625 and
      // 0.375.
      mesh.weights.push_back(Vec2(best[0].first, std::max(best[1].first, 0.f)) / total);
      largestJoint = std::max({largestJoint, int(mesh.joints.back()[0]), int(mesh.joints.back()[1])});
    }
  }

  // glTF leaves the normals of a primitive without them to the reader: each vertex gets the area-weighted
  // average of its triangles' faces.
  static void AddSmoothNormals(MeshData& mesh, std::size_t first, const std::vector<std::uint32_t>& indices) {
    std::size_t count = mesh.positions.size() - first;
    std::vector<Vec3> sums(count, Vec3(0));
    for (std::size_t t = 0; t < indices.size(); t += 3) {
      Vec3 a = mesh.positions[first + indices[t]], b = mesh.positions[first + indices[t + 1]],
           c = mesh.positions[first + indices[t + 2]];
      // The length of the cross product is twice the triangle's area, so adding the faces
      // unnormalised gives the weighting by area.
      Vec3 face = glm::cross(b - a, c - a);
      for (int k = 0; k < 3; ++k) sums[indices[t + std::size_t(k)]] += face;
    }
    // A vertex in no triangle, or only in ones without area, has a sum of zero that cannot be
    // normalised, and gets the up direction.
    for (Vec3 sum : sums) mesh.normals.push_back(glm::length(sum) > 0 ? glm::normalize(sum) : kUp);
  }

  void ReadNodes(ModelData& model) const {
    // Adds the nodes in their new order, while messages still use the file's number, which is the
    // one its author can look up.
    for (int old : order_) {
      const auto& source = gltf_.nodes[std::size_t(old)];
      auto user = fmt::format("node {}", old);
      NodeData& node = model.nodes.emplace_back();
      node.name = source.name;
      // The distance from the start of the list is the index again; going through At is what
      // checks it.
      if (source.mesh >= 0) node.mesh = int(&At(model.meshes, source.mesh, "mesh", user) - model.meshes.data());
      if (source.skin >= 0) node.skin = int(&At(model.skins, source.skin, "skin", user) - model.skins.data());
      node.pose = ReadPose(source, user);
      node.extras = Extras(source.extras_json_string, user);
    }
    // Runs after all nodes exist, and translates both ends of each link, because gltf_ counts by
    // the file's numbers and model.nodes by place in order_.
    for (std::size_t i = 0; i < gltf_.nodes.size(); ++i)
      for (int child : gltf_.nodes[i].children)
        model.nodes[std::size_t(newIndex_[std::size_t(child)])].parent = newIndex_[i];
  }

  // A node gives either a whole matrix or separate parts, and the matrix wins if present. Parts
  // that are missing keep the defaults of Pose.
  Pose ReadPose(const tinygltf::Node& source, const std::string& user) const {
    Pose pose;
    if (source.matrix.size() == 16) {
      Mat4 matrix;
      for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = float(source.matrix[std::size_t(i)]);
      Vec3 skew;
      Vec4 perspective;
      // The matrix is mirrored before it is taken apart, so the parts need no mirroring of their
      // own. A matrix that cannot be taken apart, such as one with a scale of 0, fails.
      if (!glm::decompose(Mirrored(matrix), pose.scale, pose.rotation, pose.position, skew, perspective))
        Fail("{} has a matrix that is no position, rotation and scale", user);
      pose.rotation = glm::normalize(pose.rotation);
      return pose;
    }
    if (source.translation.size() == 3)
      pose.position = Mirrored(Vec3(source.translation[0], source.translation[1], source.translation[2]));
    if (source.rotation.size() == 4) {
      // The file stores x, y, z, w, while the Quat constructor takes w first.
      Quat rotation(float(source.rotation[3]), float(source.rotation[0]), float(source.rotation[1]),
                    float(source.rotation[2]));
      // Written as a negation so that a length that is not a number fails too. Mirrored
      // normalises, which a zero length would not survive.
      if (!(glm::length(rotation) > 0)) Fail("{} has a rotation of length zero", user);
      pose.rotation = Mirrored(rotation);
    }
    // Scale is not mirrored: changing the sign of z before and after scaling cancels out.
    if (source.scale.size() == 3) pose.scale = Vec3(source.scale[0], source.scale[1], source.scale[2]);
    return pose;
  }

  // A vertex's joints index the skin of whichever node draws the mesh.
  void CheckJoints(const ModelData& model) const {
    // The same mesh may be drawn by several nodes with different skins, so each pairing is
    // checked, and it can only be done once the nodes are read. A node lacking either one has
    // nothing to compare.
    for (const NodeData& node : model.nodes) {
      if (node.mesh < 0 || node.skin < 0) continue;
      int largest = largestJoint_[std::size_t(node.mesh)];
      std::size_t joints = model.skins[std::size_t(node.skin)].joints.size();
      if (largest >= 0 && std::size_t(largest) >= joints)
        Fail("mesh {} uses joint {}, but skin {} has {}", node.mesh, largest, node.skin, joints);
    }
  }

  void ReadClips(ModelData& model) const {
    for (std::size_t a = 0; a < gltf_.animations.size(); ++a) {
      const auto& animation = gltf_.animations[a];
      ClipData& clip = model.clips.emplace_back();
      clip.name = animation.name;
      for (std::size_t c = 0; c < animation.channels.size(); ++c) {
        const auto& source = animation.channels[c];
        auto user = fmt::format("animation {} channel {}", a, c);
        // Skipped before any checks, so a channel of this kind does not make the file fail.
        if (source.target_path == "weights" || source.target_node < 0) continue;  // Morph targets are not drawn.
        ClipData::Channel channel;
        const auto& node = At(gltf_.nodes, source.target_node, "node", user);
        // Channels refer to their node by name and not by index, so the reordering of nodes does
        // not affect them.
        channel.node = node.name;
        if (source.target_path == "translation")
          channel.path = ClipData::Path::Position;
        else if (source.target_path == "rotation")
          channel.path = ClipData::Path::Rotation;
        else if (source.target_path == "scale")
          channel.path = ClipData::Path::Scale;
        else
          Fail("{} moves the unknown property \"{}\"", user, source.target_path);
        ReadKeys(channel, At(animation.samplers, source.sampler, "sampler", user), user);
        // Times never fall within a channel, so its last one is its largest, and the clip lasts as
        // long as its longest channel. Events do not lengthen it.
        if (!channel.times.empty()) clip.length = std::max(clip.length, channel.times.back());
        clip.channels.push_back(std::move(channel));
      }
      ReadEvents(clip, Extras(animation.extras_json_string, fmt::format("animation {}", a)), a);
    }
  }

  // Fills times and values in step, one value for each time. Rotations are kept as x, y, z, w;
  // positions and scales leave the fourth component 0.
  void ReadKeys(ClipData::Channel& channel, const tinygltf::AnimationSampler& sampler, const std::string& user) const {
    bool isCubic = sampler.interpolation == "CUBICSPLINE";
    channel.isStep = sampler.interpolation == "STEP";
    if (!isCubic && !channel.isStep && sampler.interpolation != "LINEAR")
      Fail("{} has the unknown interpolation \"{}\"", user, sampler.interpolation);
    Elements times = Accessor(sampler.input, kScalarFloat, user + " times");
    bool isRotation = channel.path == ClipData::Path::Rotation;
    Elements values = Accessor(sampler.output, isRotation ? kRotations : kVec3Float, user + " values");
    // A cubic spline has three values per time: four times need twelve values.
    if (values.count != times.count * (isCubic ? 3 : 1))
      Fail("{} has {} times but {} values", user, times.count, values.count);
    for (std::size_t k = 0; k < times.count; ++k) {
      float time = times.Float(k, 0);
      // Equal neighbouring times are allowed; only a step back or a time that is not finite fails.
      // The k > 0 test protects back() while the list is empty.
      if (!std::isfinite(time) || (k > 0 && time < channel.times.back())) Fail("{} has times that do not rise", user);
      channel.times.push_back(time);
      // A cubic spline's keys come as in-tangent, value, out-tangent; the value alone is kept and blended.
      Vec4 value = values.Vector(isCubic ? k * 3 + 1 : k);
      if (isRotation) {
        Quat rotation(value.w, value.x, value.y, value.z);
        if (!(glm::length(rotation) > 0)) Fail("{} has a rotation of length zero", user);
        rotation = Mirrored(rotation);
        channel.values.emplace_back(rotation.x, rotation.y, rotation.z, rotation.w);
      } else if (channel.path == ClipData::Path::Position) {
        channel.values.emplace_back(Mirrored(Vec3(value)), 0);
      } else {
        channel.values.emplace_back(Vec3(value), 0);
      }
    }
  }

  // The file names its moments in the animation's extras: "events": [{"time": 0.4, "name": "step"}, ...].
  void ReadEvents(ClipData& clip, const Json& extras, std::size_t animation) const {
    // If the extras are not an object, find gives end() as well, so such a clip simply has no
    // events.
    auto found = extras.find("events");
    if (found == extras.end()) return;
    if (!found->is_array()) Fail("animation {} has events that are not a list", animation);
    for (const Json& event : *found) {
      // The contains tests must come first, because looking up a missing key in a constant Json
      // object is undefined.
      if (!event.is_object() || !event.contains("time") || !event["time"].is_number() || !event.contains("name") ||
          !event["name"].is_string())
        Fail("animation {} has an event without a time and a name", animation);
      clip.events.emplace_back(event["time"].get<float>(), event["name"].get<std::string>());
    }
    // Sorted by time whatever the file's order; events at the same moment keep the order in which
    // they were listed.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  std::string_view bytes_;
  std::uint32_t length_ = 0;
  std::string what_;
  tinygltf::Model gltf_;
  std::vector<int> order_;         // Old node indices, parents first.
  std::vector<int> newIndex_;      // Old node index to place in order_.
  std::vector<int> largestJoint_;  // Per mesh: the largest joint a vertex uses, or -1.
};

}  // namespace

// Throws std::runtime_error with the name in front when the file is bad. The bytes have to stay in
// place only until the call returns.
ModelData DecodeGlb(std::string_view bytes, std::string_view what) { return GlbReader(bytes, what).Read(); }

}  // namespace sashay
