#include <platform/afx.h>
#include <platform/core.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject {
  DECLARE_SERIAL(CShape)
 public:
  int sides = 0;
};

class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
 public:
  CSquare() { sides = 4; }
};

class CPlain : public CObject {
  DECLARE_DYNAMIC(CPlain)
};

IMPLEMENT_SERIAL(CShape, CObject, 2)
IMPLEMENT_DYNCREATE(CSquare, CShape)
IMPLEMENT_DYNAMIC(CPlain, CObject)

TEST(RuntimeClass, KindFollowsTheBaseChain) {
  CSquare square;
  EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(square.IsKindOf(RUNTIME_CLASS(CPlain)));
  EXPECT_STREQ(square.GetRuntimeClass()->m_lpszClassName, "CSquare");
  EXPECT_EQ(RUNTIME_CLASS(CShape)->m_wSchema, 2u);
}

TEST(RuntimeClass, FactoriesOnlyForCreatableClasses) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CSquare)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<CSquare*>(made.get())->sides, 4);
  EXPECT_EQ(RUNTIME_CLASS(CPlain)->CreateObject(), nullptr);
  EXPECT_TRUE(CShape().IsSerializable());
  EXPECT_FALSE(CPlain().IsSerializable());
}

TEST(RuntimeClass, ExceptionsCarryTheirClass) {
  try {
    CFileException::ThrowOsError(ERROR_FILE_NOT_FOUND, "C:\\missing.txt");
  } catch (CException& e) {
    ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
    auto& file = static_cast<CFileException&>(e);
    EXPECT_EQ(file.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(file.m_lOsError, ERROR_FILE_NOT_FOUND);
    char message[128];
    EXPECT_TRUE(e.GetErrorMessage(message, sizeof message));
    EXPECT_STREQ(message, "C:\\missing.txt was not found.");
  }
}

TEST(RuntimeClass, OsErrorsMapToCauses) {
  EXPECT_EQ(CFileException::OsErrorToException(ERROR_ACCESS_DENIED), CFileException::accessDenied);
  EXPECT_EQ(CFileException::OsErrorToException(ERROR_PATH_NOT_FOUND), CFileException::badPath);
  EXPECT_EQ(CFileException::OsErrorToException(ERROR_SHARING_VIOLATION), CFileException::sharingViolation);
  EXPECT_EQ(CFileException::OsErrorToException(ERROR_DISK_FULL), CFileException::diskFull);
  EXPECT_EQ(CFileException::OsErrorToException(12345), CFileException::generic);
}

}  // namespace
