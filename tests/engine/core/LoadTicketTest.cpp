/*
 * Checks that a ticket counts as valid only while it is the newest one its issuer has handed out.
 * Issue and Invalidate both end the validity of earlier tickets, and copies follow the request
 * they were copied from. Tickets are held across those calls and asked again afterwards.
 */
#include "engine/core/LoadTicket.h"

#include <memory>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LoadTicket, OnlyTheLatestTicketIsValid) {
    LoadTickets tickets;
    const LoadTicket first = tickets.Issue();
    EXPECT_TRUE(first.IsValid());
    const LoadTicket second = tickets.Issue();
    EXPECT_FALSE(first.IsValid()) << "a newer request wins";
    EXPECT_TRUE(second.IsValid());
    const LoadTicket copy = second;
    EXPECT_TRUE(copy.IsValid()) << "a copy stands for the same request";
}

TEST(LoadTicket, InvalidateDropsEveryTicketUntilTheNextRequest) {
    LoadTickets tickets;
    const LoadTicket before = tickets.Issue();
    tickets.Invalidate();
    EXPECT_FALSE(before.IsValid());
    tickets.Invalidate();  // twice is harmless
    const LoadTicket after = tickets.Issue();
    EXPECT_TRUE(after.IsValid());
    EXPECT_FALSE(before.IsValid()) << "an invalidated ticket never comes back";
}

TEST(LoadTicket, ATicketOutlivesItsIssuerAsInvalid) {
    LoadTicket kept;
    EXPECT_FALSE(kept.IsValid()) << "a default ticket stands for no request";
    {
        // Holding the issuer by unique_ptr ties its life to this block, so the check after the
        // brace asks a ticket whose issuer is already destroyed.
        auto tickets = std::make_unique<LoadTickets>();
        kept = tickets->Issue();
        EXPECT_TRUE(kept.IsValid());
    }
    EXPECT_FALSE(kept.IsValid());
}

TEST(LoadTicket, IssuersAreIndependent) {
    LoadTickets meshes, effects;
    const LoadTicket mesh = meshes.Issue();
    const LoadTicket effect = effects.Issue();
    effects.Invalidate();
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_FALSE(effect.IsValid());
}

}  // namespace
}  // namespace engine
