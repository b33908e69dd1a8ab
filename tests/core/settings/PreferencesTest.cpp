/*
 * Exercises the printer, shop and vale settings, from their stored text to the values the program
 * uses. The printer and shop records travel as JSON inside a PreferenceStore, while the vale's
 * validity is kept as a plain number in text. Reading never reports an error here: text that is
 * missing, broken or out of range ends in defaults. Each test that touches a store creates a
 * TempHome before it, because the store's file lives under that folder.
 */
#include "core/settings/LojaConfig.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/PrinterConfig.h"
#include "core/settings/ValidadeVale.h"

#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace pdv {
namespace {

PrinterConfig padrao()
{
    return PrinterConfig{};
}

TEST(PrinterConfig, StoredFieldsAreNormalisedOneByOne)
{
    // A value of the wrong JSON type or outside the limits counts as not stored: 58 as a number is
    // ignored where "58" as text is taken. For charsPerLine, 10 and 100 are dropped rather than
    // moved to the nearest limit, and the fraction 30.6 rounds to 31.
    const struct {
        const char *json;
        std::function<void(PrinterConfig &)> esperado;
    } casos[] = {
        {"{\"printerName\":\"EPSON\",\"autoPrint\":false,\"printStoreCopy\":true,\"storeCopyMode\":\"simples\","
         "\"paperWidth\":\"58\",\"charsPerLine\":42,\"compactFont\":true}",
         [](PrinterConfig &c) {
             c.printerName = QStringLiteral("EPSON");
             c.autoPrint = false;
             c.printStoreCopy = true;
             c.storeCopyMode = ModoViaLoja::simples;
             c.paperWidth = LarguraPapel::mm58;
             c.charsPerLine = 42;
             c.compactFont = true;
         }},
        {"{\"paperWidth\":58}", [](PrinterConfig &) {}},
        {"{\"charsPerLine\":100}", [](PrinterConfig &) {}},
        {"{\"charsPerLine\":10}", [](PrinterConfig &) {}},
        {"{\"charsPerLine\":\"40\"}", [](PrinterConfig &) {}},
        {"{\"charsPerLine\":30.6}", [](PrinterConfig &c) { c.charsPerLine = 31; }},
        {"{\"charsPerLine\":80}", [](PrinterConfig &c) { c.charsPerLine = 80; }},
        {"{\"storeCopyMode\":\"SIMPLES\"}", [](PrinterConfig &) {}},
        {"{\"printerName\":7,\"autoPrint\":\"false\",\"compactFont\":1,\"extra\":true}", [](PrinterConfig &) {}},
        {"{\"printerName\":", [](PrinterConfig &) {}},
        {"[1,2]", [](PrinterConfig &) {}},
        {"", [](PrinterConfig &) {}},
    };
    for (const auto &caso : casos) {
        // Each row starts from the defaults and applies only its own changes, so an empty lambda
        // means the text must read as an untouched config.
        PrinterConfig esperado;
        caso.esperado(esperado);
        EXPECT_EQ(printerConfigFromJson(QString::fromUtf8(caso.json)), esperado) << caso.json;
    }
    // The default config holds no charsPerLine of its own, and resolveCharsPerLine then supplies
    // 48.
    EXPECT_EQ(resolveCharsPerLine(padrao()), 48);
}

TEST(PrinterConfig, TypedCharactersPerLine)
{
    PrinterConfig com40 = padrao();
    // Starting from 40 tells two cases apart: "abc" has no number and leaves the 40 in place,
    // while blank text clears the choice to nullopt.
    com40.charsPerLine = 40;
    // Typed text is read up to the first character that is not part of a whole number, then held
    // to 24..80. "12abc" reads as 12 and rises to 24, "3.9" reads as 3 and does the same, and a
    // number too long for an int must still end at 80. This differs from the stored JSON above,
    // where 100 is discarded.
    const struct {
        const char *digitado;
        std::optional<int> resultado;
    } casos[] = {
        {"100", 80},           {"12abc", 24}, {"abc", 40}, {"", std::nullopt},
        {"   ", std::nullopt}, {" 33 ", 33},  {"-5", 24},  {"99999999999999999999999", 80},
        {"3.9", 24},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(withCharsPerLineText(com40, QString::fromUtf8(caso.digitado)).charsPerLine, caso.resultado)
            << caso.digitado;
}

TEST(LojaConfig, StoredFieldsReplaceDefaultsAndUnknownOnesAreKept)
{
    // The record has no rodape, so the default footer stands, and cor matches no known field but
    // must still be there when the config is written again.
    LojaConfig semRodape = lojaConfigFromJson(QStringLiteral("{\"nome\":\"Ana\",\"cor\":\"azul\"}"));
    EXPECT_EQ(semRodape.nome, QStringLiteral("Ana"));
    EXPECT_EQ(semRodape.rodape, QStringLiteral("Obrigado pela preferência!"));
    EXPECT_EQ(lojaConfigFromJson(lojaConfigToJson(semRodape)), semRodape);
    EXPECT_TRUE(lojaConfigToJson(semRodape).contains(QStringLiteral("\"cor\":\"azul\"")));

    // An empty footer that was stored is a choice and stays empty; only a missing key brings the
    // default text.
    EXPECT_EQ(lojaConfigFromJson(QStringLiteral("{\"rodape\":\"\"}")).rodape, QString());
    // A cnpj stored as a number becomes text with all 14 digits, not an exponent form.
    EXPECT_EQ(lojaConfigFromJson(QStringLiteral("{\"cnpj\":12345678000190,\"telefone\":null}")).cnpj,
              QStringLiteral("12345678000190"));
    EXPECT_EQ(lojaConfigFromJson(QStringLiteral("{danificado")), LojaConfig{});
}

// The PIX receiver and the drawer and QR switches: read back when stored, and left out of
// the stored record while empty or off, so a shop that uses none of them keeps its record.
TEST(LojaConfig, PixFieldsAndPrinterSwitchesAreStoredOnlyWhenSet)
{
    LojaConfig loja;
    PrinterConfig impressora;
    for (const char *campo : {"chavePix", "nomePix", "cidadePix"})
        EXPECT_FALSE(lojaConfigToJson(loja).contains(QString::fromUtf8(campo))) << campo;
    for (const char *campo : {"openDrawerOnCash", "printPixQr"})
        EXPECT_FALSE(printerConfigToJson(impressora).contains(QString::fromUtf8(campo))) << campo;

    loja.nome = QStringLiteral("Orvalina da Ana");
    loja.chavePix = QStringLiteral("loja@orvalina.com.br");
    loja.cidadePix = QStringLiteral("Recife");
    const LojaConfig lida = lojaConfigFromJson(lojaConfigToJson(loja));
    EXPECT_EQ(lida, loja);
    // The PIX keys must land in their own fields, with nothing left over in outros.
    EXPECT_TRUE(lida.outros.isEmpty());
    const auto recebedor = recebedorPix(lida);
    // The next line dereferences the optional, so the test has to stop here if there is no
    // receiver.
    ASSERT_TRUE(recebedor.has_value());
    EXPECT_EQ(recebedor->nome, QStringLiteral("Orvalina da Ana")); // no receiver name: the store's
    loja.nomePix = QStringLiteral("Ana Maria");
    EXPECT_EQ(recebedorPix(loja)->nome, QStringLiteral("Ana Maria"));

    impressora.openDrawerOnCash = true;
    impressora.printPixQr = true;
    EXPECT_EQ(printerConfigFromJson(printerConfigToJson(impressora)), impressora);
    // Only a JSON true turns a switch on; 1 and "true" leave it off.
    EXPECT_EQ(printerConfigFromJson(QStringLiteral("{\"openDrawerOnCash\":1,\"printPixQr\":\"true\"}")),
              PrinterConfig{});
}

TEST(PreferenceStore, RecordsSurviveInTheUsersConfigurationFolder)
{
    test::TempHome home;
    PreferenceStore store;
    // Nothing has been saved yet, so these four reads show what a first run gets.
    EXPECT_EQ(loadLojaConfig(store), LojaConfig{});
    EXPECT_EQ(loadPrinterConfig(store), PrinterConfig{});
    EXPECT_EQ(store.textOrDefault(prefs::Theme), QStringLiteral("system"));
    EXPECT_EQ(store.textOrDefault(prefs::UiDensity), QStringLiteral("compacto"));

    LojaConfig loja;
    // Quotes, separators, brackets, the percent sign and the line break below could each be taken
    // for syntax by JSON or by a settings file, so they must come back unchanged.
    loja.nome = QStringLiteral("Ana; \"Bijus\", [centro] = 100%");
    loja.endereco = QStringLiteral("Rua A, 1\nfundos");
    saveLojaConfig(store, loja);
    PrinterConfig impressora;
    impressora.printerName = QStringLiteral("Térmica");
    savePrinterConfig(store, impressora);

    // Another store object (another run) reads the same records back.
    EXPECT_EQ(loadLojaConfig(PreferenceStore{}), loja);
    EXPECT_EQ(loadPrinterConfig(PreferenceStore{}), impressora);
    // An unset charsPerLine is left out of the record, so the width stays open to be resolved on
    // reading.
    EXPECT_FALSE(printerConfigToJson(impressora).contains(QStringLiteral("charsPerLine")));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/config/br.com.lumivend.pdv/preferencias.conf")));

    // A damaged stored record yields the defaults.
    store.setText(prefs::Printer, QStringLiteral("{\"printerName\":\"X\""));
    EXPECT_EQ(loadPrinterConfig(store), PrinterConfig{});
    store.remove(prefs::Printer);
    EXPECT_FALSE(store.text(prefs::Printer).has_value());
}

// The vale's validity as stored: a damaged or hand-edited value gives the default, never a
// refused return.
TEST(ValidadeVale, StoredDaysOutsideTheLimitsOrNotANumberReadAsTheDefault)
{
    // Both limits, 1 and 3650, are accepted and blanks around the number are ignored. One step
    // outside, 0 or 3651, gives 90 instead of the nearest limit.
    const struct {
        const char *texto;
        int dias;
    } casos[] = {{"30", 30},   {" 365 ", 365}, {"1", 1},     {"3650", 3650}, {"0", 90},
                 {"3651", 90}, {"-5", 90},     {"12.5", 90}, {"trinta", 90}, {"", 90}};
    for (const auto &caso : casos)
        EXPECT_EQ(validadeValeDeTexto(QString::fromUtf8(caso.texto)), caso.dias) << caso.texto;

    test::TempHome home;
    PreferenceStore store;
    EXPECT_EQ(validadeValeDias(store), VALIDADE_VALE_PADRAO_DIAS);
    ASSERT_TRUE(salvarValidadeValeDias(store, 45));
    EXPECT_EQ(validadeValeDias(PreferenceStore{}), 45);
    // Saving clamps where reading falls back: 5000 is written as 3650, though a stored 3651 would
    // read as 90.
    salvarValidadeValeDias(store, 5000); // held to the limit
    EXPECT_EQ(store.text(prefs::ValidadeVale), QStringLiteral("3650"));
    store.setText(prefs::ValidadeVale, QStringLiteral("noventa"));
    EXPECT_EQ(validadeValeDias(store), VALIDADE_VALE_PADRAO_DIAS);
}

TEST(PreferenceStore, FollowsAChangedConfigurationFolder)
{
    test::TempHome primeira;
    PreferenceStore store;
    store.setText(prefs::Theme, QStringLiteral("dark"));
    {
        // The same store object must look up the folder again on each read; one that kept its
        // first location would still answer "dark" here.
        test::TempHome segunda;
        EXPECT_EQ(store.textOrDefault(prefs::Theme), QStringLiteral("system"));
    }
    // With the second home destroyed, the first folder is in force again and its record is intact.
    EXPECT_EQ(store.textOrDefault(prefs::Theme), QStringLiteral("dark"));
}

} // namespace
} // namespace pdv
