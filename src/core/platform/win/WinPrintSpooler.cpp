#include "core/platform/PrintSpooler.h"

#include <QtCore/QtGlobal>

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

namespace pdv {

namespace {

QString falhaWin(const char *etapa, DWORD codigo)
{
    return QStringLiteral("%1 falhou (erro %2): %3")
        .arg(QLatin1StringView(etapa))
        .arg(qulonglong(codigo))
        .arg(qt_error_string(int(codigo)));
}

// Closes the printer handle on every path out of submitRaw.
class PrinterHandle {
public:
    PrinterHandle() = default;
    ~PrinterHandle()
    {
        if (m_handle != nullptr)
            ClosePrinter(m_handle);
    }
    PrinterHandle(const PrinterHandle &) = delete;
    PrinterHandle &operator=(const PrinterHandle &) = delete;
    HANDLE *out() { return &m_handle; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
};

// The Windows spooler: printers from EnumPrinters (level 4 reads the names from the
// registry without contacting each printer), a RAW document through
// OpenPrinter / StartDocPrinter / StartPagePrinter / WritePrinter.
class WinPrintSpooler final : public PrintSpooler {
public:
    QStringList printerNames() const override
    {
        const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
        DWORD necessario = 0;
        DWORD quantos = 0;
        EnumPrintersW(flags, nullptr, 4, nullptr, 0, &necessario, &quantos);
        if (necessario == 0)
            return {};
        std::vector<BYTE> buffer(necessario);
        if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), necessario, &necessario, &quantos))
            return {};
        const auto *info = reinterpret_cast<const PRINTER_INFO_4W *>(buffer.data());
        QStringList nomes;
        for (DWORD i = 0; i < quantos; ++i) {
            if (info[i].pPrinterName != nullptr && info[i].pPrinterName[0] != L'\0')
                nomes.append(QString::fromWCharArray(info[i].pPrinterName));
        }
        return nomes;
    }

    std::optional<QString> submitRaw(const QString &printerName, const QString &documentName,
                                     const QByteArray &data) const override
    {
        std::wstring nome = printerName.toStdWString();
        std::wstring documento = documentName.toStdWString();
        std::wstring tipo = L"RAW";

        PrinterHandle impressora;
        if (!OpenPrinterW(nome.data(), impressora.out(), nullptr))
            return falhaWin("OpenPrinter", GetLastError());

        DOC_INFO_1W doc{};
        doc.pDocName = documento.data();
        doc.pOutputFile = nullptr;
        doc.pDatatype = tipo.data();
        if (StartDocPrinterW(impressora.get(), 1, reinterpret_cast<LPBYTE>(&doc)) == 0)
            return falhaWin("StartDocPrinter", GetLastError());

        if (!StartPagePrinter(impressora.get())) {
            const DWORD codigo = GetLastError();
            AbortPrinter(impressora.get());
            return falhaWin("StartPagePrinter", codigo);
        }

        const char *p = data.constData();
        qsizetype restante = data.size();
        while (restante > 0) {
            const DWORD pedaco = DWORD(qMin<qsizetype>(restante, 1 << 20));
            DWORD escritos = 0;
            if (!WritePrinter(impressora.get(), const_cast<char *>(p), pedaco, &escritos) || escritos == 0) {
                const DWORD codigo = GetLastError();
                AbortPrinter(impressora.get());
                return falhaWin("WritePrinter", codigo);
            }
            p += escritos;
            restante -= qsizetype(escritos);
        }

        if (!EndPagePrinter(impressora.get())) {
            const DWORD codigo = GetLastError();
            AbortPrinter(impressora.get());
            return falhaWin("EndPagePrinter", codigo);
        }
        if (!EndDocPrinter(impressora.get()))
            return falhaWin("EndDocPrinter", GetLastError());
        return std::nullopt;
    }
};

} // namespace

const PrintSpooler &systemPrintSpooler()
{
    static const WinPrintSpooler spooler;
    return spooler;
}

} // namespace pdv
