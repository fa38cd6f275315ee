#include "animation/keyframes.h"

#include <cstring>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/compile.h"
#include "animation/easing.h"
#include "animation/effect_blocks.h"
#include "animation/node_store.h"
#include "animation/timing.h"
#include "geometry/object_store.h"

namespace {

bool IsIncrement(std::int32_t kind) {
  return (kind >= 12 && kind <= 14) || (kind >= 35 && kind <= 37) || (kind >= 41 && kind <= 47) || kind == 58;
}

AnimNode NewHeader(std::int32_t kind, float duration) {
  AnimNode header{};
  header.type = kind;
  header.SetFloat(5, duration);
  header.SetFloat(6, 0.0f);
  header.SetFloat(7, -1.0f);
  header.SetFloat(8, -1.0f);
  header.SetFloat(9, -1.0f);
  return header;
}

// An effect's nodes as images: the effect node and its continuations.
std::vector<AnimNode> EffectImages(std::int32_t kind, std::int32_t size, std::uint32_t flags, const EaseRecord& ease,
                                   const std::uint8_t* value) {
  std::vector<AnimNode> nodes;
  AnimNode first{};
  first.type = kind;
  first.size = size;
  first.flags = flags;
  if (size > 0) std::memcpy(first.payload, value, static_cast<std::size_t>(size < kEffectValueBytes ? size : kEffectValueBytes));
  first.SetEase(ease);
  nodes.push_back(first);
  for (std::int32_t offset = kEffectValueBytes; offset < size; offset += kContinuationValueBytes) {
    AnimNode more{};
    more.type = kind;
    more.size = size;
    more.flags = flags;
    const std::int32_t n = size - offset < kContinuationValueBytes ? size - offset : kContinuationValueBytes;
    std::memcpy(more.payload, value + offset, static_cast<std::size_t>(n));
    nodes.push_back(more);
  }
  return nodes;
}

// One effect of the interval being split and what its first part becomes.
struct Split {
  std::int32_t node;
  std::int32_t last;
  AnimNode image;
  EffectBlock first;       // the first part's block (written when changed)
  bool changed = false;
  bool collapse = false;   // a page effect that keeps only its kind-1000 node
};

}  // namespace

extern "C" int InsertKeyframe(std::int16_t handle, std::int32_t b) {
  float sceneDuration = 0.0f;
  std::int32_t sceneFrames = 0;
  AnimGetSceneLength(&sceneDuration, &sceneFrames);
  ObjectRecord* object = GetObjectRecordRaw(handle);
  if (object == nullptr) return 0;
  if (object->animFirst == 0) {
    AnimNode work;
    std::int32_t index = 0;
    if (AnimCreateFirstInterval(handle, &work, &index) != 0) return 0;
    AnimLocateInterval(handle, b, sceneDuration, sceneFrames - 1);
    object = GetObjectRecordRaw(handle);
  }
  const std::int32_t h = object->animCursor;
  if (h == 0) return 0;
  AnimNode head;
  if (AnimNodeRead(&head, h) == 0) return 0;

  // The interval's effects, and the header after them.
  std::vector<Split> effects;
  std::int32_t last = h;
  std::int32_t following = 0;
  for (std::int32_t i = head.next; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return 0;
    if (node.IsHeader()) {
      following = i;
      break;
    }
    Split split;
    split.node = i;
    split.image = node;
    std::int32_t end = i;
    if (ReadEffectBlock(&end, &split.first, 0) == 0) return 0;
    split.last = end;
    effects.push_back(split);
    last = end;
    AnimNode tail;
    if (AnimNodeRead(&tail, end) == 0) return 0;
    i = tail.next;
  }

  const std::int32_t n = object->animIndexA;
  const std::int32_t e = object->animIndexB;
  const std::int32_t u = e - b;
  const std::int32_t v = n - u;
  // A frame that ends an interval with a successor is a keyframe already.
  if (u == 0 && following != 0) return 1;

  AnimNode nh = NewHeader(kNodeInterval, 0.0f);
  AnimNode newHead = head;
  if (head.type == kNodeLastInterval) {
    nh.type = kNodeLastInterval;
    newHead.type = kNodeInterval;
  }
  const bool splitting = n > 0 && u > 0;
  const double s = splitting ? static_cast<double>(v) / n : 0.0;
  if (splitting) {
    nh.SetFloat(5, static_cast<float>(double{head.Float(5)} * u / n));
    newHead.SetFloat(5, static_cast<float>(double{head.Float(5)} * v / n));
  } else {
    float more = 0.0f;
    AnimFramesToDuration(b - e, &more);
    newHead.SetFloat(5, head.Float(5) + more);
    nh.SetFloat(5, newHead.Float(5));
  }

  if (!splitting || nh.type == kNodeLastInterval) {
    const std::int32_t index = AnimNodeAlloc();
    if (index == 0) return 0;
    AnimNode after{};
    if (following != 0 && AnimNodeRead(&after, following) == 0) {
      AnimNodeFree(index);
      return 0;
    }
    nh.type = kNodeLastInterval;
    nh.previous = last;
    nh.next = following;
    AnimNode tail;
    if (AnimNodeRead(&tail, last) == 0) {
      AnimNodeFree(index);
      return 0;
    }
    if (last == h) tail = newHead;
    tail.next = index;
    if (last != h) AnimNodeWrite(&newHead, h);
    AnimNodeWrite(&tail, last);
    AnimNodeWrite(&nh, index);
    if (following != 0) {
      after.previous = index;
      AnimNodeWrite(&after, following);
    }
    AnimLocateInterval(handle, b, sceneDuration, sceneFrames - 1);
    return 1;
  }

  // The second part's nodes, built before anything in the chain changes.
  AnimScene& scene = AnimSceneOps();
  std::vector<AnimNode> undo;    // Rot effects that take back the first part, newest first
  std::vector<AnimNode> second;  // the copies, in chain order
  std::vector<int> newMorphs;
  for (Split& split : effects) {
    const std::int32_t kind = split.image.type;
    if (kind == kEffectShow || kind == kEffectHide) continue;
    EffectBlock rest = split.first;
    const float total = split.first.floats[0];
    float w = total;
    EffectValueAt(handle, split.node, s, &w);
    if (AnimNodeRead(&split.image, split.node) == 0) return 0;  // the ease may have been settled
    const EaseRecord settled = split.image.Ease();
    if (kind == kEffectRot || kind == kEffectRevolve || kind == kEffectPan || IsIncrement(kind) ||
        IsFactorEffect(kind)) {
      split.first.floats[0] = w;
      split.changed = true;
      if (kind == kEffectRot) {
        EffectBlock back = rest;
        back.floats[0] = -w;
        const std::vector<AnimNode> nodes = EffectImages(kind, split.image.size, split.image.flags, settled, back.bytes);
        undo.insert(undo.begin(), nodes.begin(), nodes.end());
      } else if (IsFactorEffect(kind)) {
        if (w == 0.0f) return 0;
        rest.floats[0] = total / w;
      } else {
        rest.floats[0] = total - w;
      }
    } else if (kind == kEffectMetamorph) {
      newMorphs.push_back(static_cast<int>(total));
    } else if (kind == kEffectTextureMorph) {
      std::memset(split.first.bytes, 0, sizeof split.first.bytes);
      split.changed = true;
    } else if (kind >= kEffectPage) {
      split.collapse = true;
    }
    const std::vector<AnimNode> nodes = EffectImages(kind, split.image.size, split.image.flags, settled, rest.bytes);
    second.insert(second.end(), nodes.begin(), nodes.end());
  }
  // Metamorphoses split last among the checks: a record split cannot be taken back.
  std::size_t morph = 0;
  std::vector<AnimNode*> morphNodes;
  for (AnimNode& node : second) {
    if (node.type == kEffectMetamorph) morphNodes.push_back(&node);
  }
  std::vector<AnimNode> chainImages;
  chainImages.push_back(nh);
  chainImages.insert(chainImages.end(), undo.begin(), undo.end());
  std::vector<std::int32_t> indices;
  for (std::size_t k = 0; k < chainImages.size() + second.size(); ++k) {
    const std::int32_t index = AnimNodeAlloc();
    if (index == 0) {
      for (std::int32_t taken : indices) AnimNodeFree(taken);
      return 0;
    }
    indices.push_back(index);
  }
  for (AnimNode* node : morphNodes) {
    const int record = scene.SplitMorphRecord(newMorphs[morph++], s);
    if (record < 0) {
      for (std::int32_t taken : indices) AnimNodeFree(taken);
      return 0;
    }
    node->SetFloat(5, static_cast<float>(record));
  }
  chainImages.insert(chainImages.end(), second.begin(), second.end());

  // Commit: the first part's blocks, the header, then the new nodes spliced in.
  for (Split& split : effects) {
    if (split.collapse) {
      std::int32_t i = AnimNodeAt(split.node)->next;
      for (int count = ContinuationCount(split.image.size); count > 0; --count) {
        const std::int32_t next = AnimNodeAt(i)->next;
        AnimRemoveNode(handle, i);
        i = next;
      }
      AnimNode* node = AnimNodeAt(split.node);
      node->type = kEffectPage;
      node->size = 0;
      node->payload[0] = 0;
      if (split.last == last) last = split.node;
    } else if (split.changed) {
      AnimWriteEffectValue(split.node, split.first.bytes);
    }
  }
  AnimNode current;
  AnimNodeRead(&current, h);
  current.type = newHead.type;
  current.SetFloat(5, newHead.Float(5));
  AnimNodeWrite(&current, h);
  for (std::size_t k = 0; k < chainImages.size(); ++k) {
    AnimNode& node = chainImages[k];
    node.previous = k == 0 ? last : indices[k - 1];
    node.next = k + 1 < chainImages.size() ? indices[k + 1] : following;
    AnimNodeWrite(&node, indices[k]);
  }
  AnimNodeAt(last)->next = indices.front();
  if (following != 0) AnimNodeAt(following)->previous = indices.back();

  object = GetObjectRecordRaw(handle);
  object->flags |= kObjectAnimState25;
  AnimCompileObject(handle);
  AnimCountIntervals();
  AnimLocateInterval(handle, b, sceneDuration, sceneFrames - 1);
  return 1;
}
