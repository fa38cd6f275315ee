// The nodes of the Slide Links tree: the presentation, a slide or a link
// (an interaction's web address, whose name is the address), each standing
// for its engine object for the short time the tree asks it something, and
// the enumerator of a node's children: what the engine reports the node
// leads to, each object once, the links after everything else.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "shell/link_tree_view.h"

class bxCPageLinkView;

// Node kinds.
constexpr DWORD kPageLinkPresentation = 512;
constexpr DWORD kPageLinkSlide = 768;
constexpr DWORD kPageLinkLink = 0xFF0A;

// The state images of the tree.
enum : int { kLinkImagePresentation = 0, kLinkImageSlide = 1, kLinkImageLink = 2, kLinkImageBadLink = 3 };

class bxCPageLink : public LinkNode {
 public:
  // The node of `object` in the tree of `presentation`.
  bxCPageLink(bxCPageLinkView* view, qxObject* presentation, DWORD kind, qxObject* object)
      : m_pView(view), m_pPresentation(presentation), m_nKind(kind), m_pObject(object) {}

  HRESULT EnumChildren(std::unique_ptr<LinkEnum>& children) override;
  HRESULT GetId(DWORD_PTR& id) override;
  // "File: " and the presentation's name, a slide's name, a link's address.
  HRESULT GetName(CString& name) override;
  // The presentation 0, a slide 1, a link 2, or 3 when its address is
  // empty or its last check found it bad.
  HRESULT GetImage(int& image) override;
  HRESULT GetMenu(HMENU& menu) override;
  // Go To Slide for a slide, Open In Browser for a link.
  HRESULT Activate() override;
  // S_OK for the commands it knows, 1 for others.
  HRESULT DoCommand(UINT command) override;

  // The label; empty when the name cannot be read.
  CString Label() const;
  // A link gets the new address; TRUE when the engine took it.
  BOOL SetLink(LPCSTR url) const;
  DWORD Kind() const { return m_nKind; }
  qxObject* Object() const { return m_pObject; }
  qxObject* Presentation() const { return m_pPresentation; }
  bxCPageLinkView* View() const { return m_pView; }

 private:
  void ReplaceLink();

  bxCPageLinkView* m_pView;
  qxObject* m_pPresentation;
  DWORD m_nKind;
  qxObject* m_pObject;
};

// The children of a presentation or a slide, collected on the first ask.
class bxCPageLinkEnumerator : public LinkEnum {
 public:
  struct Children {
    bool filled = false;
    std::vector<qxObject*> others;  // in the order reported
    std::vector<qxObject*> links;
    std::unordered_set<qxObject*> seen;
  };

  explicit bxCPageLinkEnumerator(const bxCPageLink& parent)
      : m_parent(parent), m_pChildren(std::make_shared<Children>()) {}

  // E_INVALIDARG for a count of 0, or above 1 without `fetched`.
  HRESULT Next(ULONG count, std::unique_ptr<LinkNode>& node, ULONG* fetched) override;
  // S_OK, or 1 when the children ran out first.
  HRESULT Skip(ULONG count);
  HRESULT Reset();

 private:
  void Collect();
  qxObject* At(size_t position) const;

  bxCPageLink m_parent;
  std::shared_ptr<Children> m_pChildren;
  size_t m_position = 0;
};

// A node of the presentation's tree for the presentation, a page or a link;
// E_FAIL for other objects.
HRESULT bxCreatePageLinkNode(bxCPageLinkView* view, qxObject* presentation, qxObject* object,
                             std::unique_ptr<LinkNode>& node);

// Every link of the presentation with the old address exactly (case
// counts) gets the new one: those of every slide and of the slides each
// leads to; the number of links changed.
int bxReplaceLinkEverywhere(qxObject* presentation, LPCSTR oldUrl, LPCSTR newUrl);
