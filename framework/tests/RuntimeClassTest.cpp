#include "CObject.h"

#include <gtest/gtest.h>

namespace {

class CAnimal : public CObject
{
    DECLARE_DYNAMIC(CAnimal)
};
IMPLEMENT_DYNAMIC(CAnimal, CObject)

class CDog : public CAnimal
{
    DECLARE_DYNCREATE(CDog)
public:
    int legs = 4;
};
IMPLEMENT_DYNCREATE(CDog, CAnimal)

TEST(RuntimeClassTest, KindOfFollowsTheBaseChain)
{
    CDog dog;
    CAnimal animal;
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CAnimal)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(animal.IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_STREQ("CDog", dog.GetRuntimeClass()->m_lpszClassName);
    const CObject& asBase = dog;
    EXPECT_EQ(RUNTIME_CLASS(CDog), asBase.GetRuntimeClass());
}

TEST(RuntimeClassTest, CreatesOnlyDynCreateClasses)
{
    CObject* obj = RUNTIME_CLASS(CDog)->CreateObject();
    ASSERT_NE(nullptr, obj);
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_EQ(4, static_cast<CDog*>(obj)->legs);
    delete obj;
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CAnimal)->CreateObject());
}

} // namespace
