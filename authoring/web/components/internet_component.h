// bxCInternetComponent: the in-memory component every component dialog
// edits: the committed block that is saved, exported to items and copied,
// the working block the dialogs change, and what its description file
// ("*.cfg") says beside them.
#pragma once

#include "web/components/component_props.h"

struct qxObject;
class bxCQndView;

class bxCInternetComponent {
 public:
  bxCInternetComponent();
  explicit bxCInternetComponent(LONG type);
  // The item's properties (engine #110); a failing read throws.
  explicit bxCInternetComponent(qxObject* item);
  virtual ~bxCInternetComponent();

  bxCComponentProps& GetWorkingProps() { return m_working; }
  const bxCComponentProps& GetCommittedProps() const { return m_committed; }
  BOOL Commit();
  // Working block := the other's committed block, with its flags and texts.
  BOOL CopyFrom(const bxCInternetComponent& other);
  // Reads a description file; the valid flag, also returned.
  BOOL Load(LPCSTR path, LPCSTR fileName);
  // Writes the description file anew; FALSE when invalid or not created.
  BOOL Save(LPCSTR path) const;
  // Every state of the committed block given, then engine #111.
  BOOL ApplyToItem(qxObject* item);
  // A new item of the component on the view's current page in the frame
  // (left, top, width, height; none: 1 by 1 inch at the corner); null.
  qxObject* CreateItem(bxCQndView* view, BOOL select, const qxMeasure* frame);

  BOOL IsValid() const { return m_bValid; }
  BOOL IsGeneric() const { return m_bGeneric; }
  void SetGeneric(BOOL generic) { m_bGeneric = generic; }
  CString m_strDefaultImage;
  CString m_strDescription;
  CString m_strFileName;

 private:
  BOOL LoadParameters(class bxCSettings& store);
  BOOL SaveParameters(class bxCSettings& store) const;

  bxCComponentProps m_committed;
  bxCComponentProps m_working;
  BOOL m_bGeneric = FALSE;
  BOOL m_bValid = TRUE;
};
