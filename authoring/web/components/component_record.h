// bxCComponentRecord: what the slide editor's component commands hold while
// a component dialog runs: the component, read from the item being edited
// or empty, that the dialog commits on OK.
#pragma once

#include "app/neighbours.h"
#include "web/components/internet_component.h"

class bxCComponentRecord : public qndComponentRecord {
 public:
  explicit bxCComponentRecord(qxObject* item) : m_component(item) {}
  bxCComponentRecord() = default;

  BOOL IsValid() override { return m_component.IsValid(); }
  BOOL UpdateComponent(qxObject* component) override { return m_component.ApplyToItem(component); }
  BOOL InsertComponent(CView* view) override;
  bxCInternetComponent& GetComponent() { return m_component; }

 private:
  bxCInternetComponent m_component;
};
