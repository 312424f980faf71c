#include "VxFramework.h"

#include <gtest/gtest.h>

namespace {

const DWORD kGiveUp = (DWORD)-1;

bool Retries(DWORD answer)
{
    return answer != kGiveUp && answer < 0x80000000u;
}

TEST(OleFilterTest, FilterSetUpWithTheContainerTakesNewTimeOutsLater)
{
    ASSERT_EQ(AfxOleGetMessageFilter(), nullptr);
    AfxEnableControlContainer();
    COleMessageFilter* pFilter = AfxOleGetMessageFilter();
    ASSERT_NE(pFilter, nullptr);

    // COM calls this filter for the thread.
    IMessageFilter* pRegistered = NULL;
    ASSERT_EQ(::CoRegisterMessageFilter(NULL, &pRegistered), S_OK);
    EXPECT_EQ(pRegistered, pFilter->GetInterface());
    IMessageFilter* pNone = NULL;
    ::CoRegisterMessageFilter(pRegistered, &pNone);

    IMessageFilter* pCalls = pFilter->GetInterface();
    pFilter->EnableNotRespondingDialog(FALSE);
    pFilter->SetMessagePendingDelay(300);
    pFilter->SetRetryReply(300);
    struct Case
    {
        DWORD tick;
        DWORD rejectType;
        bool retry;
    };
    const Case shortWait[] = {
        {0, SERVERCALL_RETRYLATER, true},
        {250, SERVERCALL_RETRYLATER, true},
        {350, SERVERCALL_RETRYLATER, false},
        {0, SERVERCALL_REJECTED, false},
    };
    for (const Case& c : shortWait)
        EXPECT_EQ(Retries(pCalls->RetryRejectedCall(NULL, c.tick, c.rejectType)), c.retry) << c.tick;
    EXPECT_EQ(pCalls->MessagePending(NULL, 1000, PENDINGTYPE_TOPLEVEL), (DWORD)PENDINGMSG_WAITDEFPROCESS);

    // Changed while the program runs, as around calls into office programs.
    pFilter->SetRetryReply(5000);
    EXPECT_TRUE(Retries(pCalls->RetryRejectedCall(NULL, 0, SERVERCALL_RETRYLATER)));
    EXPECT_TRUE(Retries(pCalls->RetryRejectedCall(NULL, 4000, SERVERCALL_RETRYLATER)));
    EXPECT_FALSE(Retries(pCalls->RetryRejectedCall(NULL, 5100, SERVERCALL_RETRYLATER)));

    AfxOleTerm();
    EXPECT_EQ(AfxOleGetMessageFilter(), nullptr);
}

// Answers the not-responding question without a person.
class CAnsweringFilter : public COleMessageFilter
{
public:
    BOOL m_wait = TRUE;
    int m_asked = 0;

protected:
    BOOL OnNotRespondingDialog(HTASK) override
    {
        ++m_asked;
        return m_wait;
    }
};

TEST(OleFilterTest, NotRespondingDialogDecidesAfterTheTimeOut)
{
    CAnsweringFilter filter;
    filter.SetRetryReply(1000);
    filter.SetMessagePendingDelay(2000);
    IMessageFilter* pCalls = filter.GetInterface();

    EXPECT_EQ(pCalls->MessagePending(NULL, 1500, PENDINGTYPE_TOPLEVEL), (DWORD)PENDINGMSG_WAITDEFPROCESS);
    EXPECT_TRUE(Retries(pCalls->RetryRejectedCall(NULL, 500, SERVERCALL_RETRYLATER)));
    EXPECT_EQ(filter.m_asked, 0);

    // Waiting on: asked once, then again only after another retry period.
    EXPECT_TRUE(Retries(pCalls->RetryRejectedCall(NULL, 1100, SERVERCALL_RETRYLATER)));
    EXPECT_TRUE(Retries(pCalls->RetryRejectedCall(NULL, 1500, SERVERCALL_RETRYLATER)));
    EXPECT_EQ(filter.m_asked, 1);
    EXPECT_TRUE(Retries(pCalls->RetryRejectedCall(NULL, 2200, SERVERCALL_RETRYLATER)));
    EXPECT_EQ(filter.m_asked, 2);

    filter.m_wait = FALSE;
    EXPECT_EQ(pCalls->RetryRejectedCall(NULL, 3300, SERVERCALL_RETRYLATER), kGiveUp);
    EXPECT_EQ(pCalls->MessagePending(NULL, 2500, PENDINGTYPE_TOPLEVEL), (DWORD)PENDINGMSG_CANCELCALL);
    EXPECT_EQ(filter.m_asked, 4);

    filter.EnableNotRespondingDialog(FALSE);
    EXPECT_EQ(pCalls->MessagePending(NULL, 2500, PENDINGTYPE_TOPLEVEL), (DWORD)PENDINGMSG_WAITDEFPROCESS);
    EXPECT_EQ(filter.m_asked, 4);
}

} // namespace
