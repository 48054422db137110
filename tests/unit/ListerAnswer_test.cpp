// The lister's answer read as untrusted text: a whole answer, one that comes a byte at a time,
// and answers that are garbage from the line that breaks the form on.
#include "core/videofile/listing/ListerAnswer.h"

#include <gtest/gtest.h>

namespace {

const QList<QByteArray> kNames{"/videos/season", "/videos/extra.mkv"};

QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex();
}

const QByteArray kAnswer = "vantor-velt-list 1\nnamed 0\nfile " + hex("/videos/season/ep1.mkv") +
                           "\npassed " + hex("/videos/season/notes.txt") + ' ' +
                           hex("no video file (text)") + "\nnamed 1\nfile " +
                           hex("/videos/extra.mkv") + "\nleft 3\nend\n";

TEST(ListerAnswer, ReadsAWholeAnswerAndTheSameAByteAtATime)
{
    ListerAnswer whole(kNames, 1000);
    ASSERT_TRUE(whole.take(kAnswer));
    ListerAnswer bytes(kNames, 1000);
    for (const char c : kAnswer) ASSERT_TRUE(bytes.take(QByteArrayView(&c, 1)));
    for (const ListerAnswer* answer : {&whole, &bytes}) {
        EXPECT_TRUE(answer->isComplete());
        EXPECT_EQ(answer->list().files,
                  (QList<QByteArray>{"/videos/season/ep1.mkv", "/videos/extra.mkv"}));
        ASSERT_EQ(answer->list().passedOver.size(), 1);
        EXPECT_EQ(answer->list().passedOver.first().name, "/videos/season/notes.txt");
        EXPECT_EQ(answer->list().passedOver.first().reason, QStringLiteral("no video file (text)"));
        EXPECT_EQ(answer->list().leftOut, 3);
        EXPECT_EQ(answer->named(), 1);
    }
}

TEST(ListerAnswer, WhatCameBeforeTheEndIsKeptAndTellsWhereTheListerWas)
{
    ListerAnswer answer(kNames, 1000);
    ASSERT_TRUE(answer.take("vantor-velt-list 1\nnamed 0\nfile " + hex("/videos/season/ep1.mkv") +
                            "\nnamed 1\nfi"));
    EXPECT_FALSE(answer.isComplete());
    EXPECT_EQ(answer.named(), 1);
    EXPECT_EQ(answer.list().files, QList<QByteArray>{"/videos/season/ep1.mkv"});
}

class ListerGarbage : public testing::TestWithParam<QByteArray> {};

TEST_P(ListerGarbage, IsRefusedFromTheLineOn)
{
    ListerAnswer answer(kNames, 2);
    const bool taken = answer.take(GetParam());
    EXPECT_FALSE(taken && answer.isComplete());
    if (!taken) {
        EXPECT_TRUE(answer.isGarbage());
        EXPECT_FALSE(answer.take("end\n")) << "garbage stays garbage";
    }
}

const QByteArray kStart = "vantor-velt-list 1\nnamed 0\n";

INSTANTIATE_TEST_SUITE_P(
    Answers, ListerGarbage,
    testing::Values(
        // Another program, another version, nothing at all before the end.
        QByteArray("vantor-velt-probe 3\nend\n"), QByteArray("vantor-velt-list 2\nleft 0\nend\n"),
        QByteArray("vantor-velt-list 1\nend\n"),
        // A file before any named one, beyond the names, in a folder inside the folder, outside
        // it, hidden, or the named name with a slash more.
        "vantor-velt-list 1\nfile " + hex("/videos/extra.mkv") + "\nleft 0\nend\n",
        kStart + "named 2\nleft 0\nend\n",
        kStart + "file " + hex("/videos/season/sub/ep1.mkv") + "\nleft 0\nend\n",
        kStart + "file " + hex("/etc/passwd") + "\nleft 0\nend\n",
        kStart + "file " + hex("/videos/season2/ep1.mkv") + "\nleft 0\nend\n",
        kStart + "file " + hex("/videos/season/.ep1.mkv") + "\nleft 0\nend\n",
        kStart + "file " + hex("/videos/season/") + "\nleft 0\nend\n",
        // Named ones out of order, and more files than the limit.
        "vantor-velt-list 1\nnamed 1\nnamed 0\nleft 0\nend\n",
        kStart + "file " + hex("/videos/season/a.mkv") + "\nfile " + hex("/videos/season/b.mkv") +
            "\nfile " + hex("/videos/season/c.mkv") + "\nleft 0\nend\n",
        // Hexadecimal that is not: odd, upper case, empty; a reason that is no UTF-8, or holds a
        // line break.
        kStart + "file " + hex("/videos/season/a.mkv").chopped(1) + "\nleft 0\nend\n",
        kStart + "file " + hex("/videos/season/a.mkv").toUpper() + "\nleft 0\nend\n",
        kStart + "file \nleft 0\nend\n",
        kStart + "passed " + hex("/videos/season/a.txt") + " c3\nleft 0\nend\n",
        kStart + "passed " + hex("/videos/season/a.txt") + ' ' + hex("two\nlines") +
            "\nleft 0\nend\n",
        // Counts that are not, lines after the end, a line far too long, an unknown line.
        kStart + "left -1\nend\n", kStart + "left 01\nend\n", kStart + "left 0\nleft 0\nend\n",
        kStart + "left 0\nend\nend\n", kStart + "left 0\nend\nfile",
        kStart + QByteArray(50000, 'a'), kStart + "folder 2f\nleft 0\nend\n",
        kStart + "left 0\nend \n"));

}  // namespace
