// The installation's tool for its access settings: reads one secret (the default password or
// the factory code) from standard input and writes the salted digest that zol.ini keeps of it,
// so that the secret itself is stored nowhere and never shows on a command line.
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "shell/AccessPasswords.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream in(stdin);
    const QString secret = in.readLine();
    if (secret.isEmpty()) {
        std::fputs("zolsecret: no secret on standard input\n", stderr);
        return 1;
    }
    std::fputs(DigestPassword(secret).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
