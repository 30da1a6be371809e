#pragma once

// The user's work on the program's screens (ProgramaDeTeste): the demo installation configured for the
// monthly load of January of entity 0001, the generator and the LRF form opened from the main window's bar
// and filled as a user fills them, the generators of a load made slower, the files a run left in a folder.

#include "AmbienteTelas.h"
#include "Aplicacao.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"
#include "UAplic2017.h"
#include "ULRF2017.h"
#include "UPrincipalMT8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QThread>

namespace trabalho_na_tela
{

// What the demo installation configures on top of the tests' template database (instalar_demo.sh without
// --banco-modelo), so that the monthly load of January for entity 1 passes its pre-checks. False (with the
// command that failed in erro) on failure.
inline bool configurarCargaDemo(QString &erro)
{
    QFile configurada(aplicFonte("/db/instalacao/01_configurada.sql"));
    if (!configurada.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erro = configurada.fileName();
        return false;
    }
    QString sql;
    for (const QString &linha : QString::fromUtf8(configurada.readAll()).split(QLatin1Char('\n')))
        if (!linha.trimmed().startsWith(QLatin1String("--")))
            sql += linha + QLatin1Char('\n');
    for (const QString &comando : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!comando.trimmed().isEmpty() && AmbienteTelas::outro(comando.trimmed()) != QVariant(true)) {
            erro = comando.trimmed();
            return false;
        }
    return true;
}

// The generators of the given methods made slower for the lifetime of the object (each file of a load then
// lasts a moment, so that the user has time to act while the load runs): each waits a moment and then lets
// the window answer before it starts, as the load does between two files once its interval has passed. A run
// asked to stop passes them at once.
class GeradoresLentos
{
  public:
    GeradoresLentos(RegistroGeradores &registro, const QStringList &metodos, int ms) : m_registro(registro)
    {
        for (const QString &metodo : metodos) {
            const FuncaoGerador *funcao = registro.funcao(metodo);
            if (!funcao)
                continue;
            m_originais.insert(metodo, *funcao);
            registro.registrarGerador(metodo, [original = *funcao, ms](ContextoGeracao &ctx) {
                if (!ctx.Parar) {
                    QThread::msleep(ms);
                    Aplicacao::processarEventos();
                }
                original(ctx);
            });
        }
    }
    ~GeradoresLentos()
    {
        for (auto i = m_originais.cbegin(); i != m_originais.cend(); ++i)
            m_registro.registrarGerador(i.key(), i.value());
    }
    GeradoresLentos(const GeradoresLentos &) = delete;
    GeradoresLentos &operator=(const GeradoresLentos &) = delete;

  private:
    RegistroGeradores &m_registro;
    QHash<QString, FuncaoGerador> m_originais;
};

// The files under a folder, by name.
inline QStringList arquivosSob(const QString &pasta)
{
    QStringList r;
    QDirIterator i(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (i.hasNext())
        r << i.next();
    return r;
}

// The MD5 lists a load left under a folder.
inline QStringList listasMD5Sob(const QString &pasta)
{
    QStringList r;
    for (const QString &a : arquivosSob(pasta))
        if (a.endsWith(QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT")))
            r << a;
    return r;
}

inline QPushButton *botaoDaBarra(const TFrmPrincipalMT8 &janela, const QString &nome)
{
    return janela.findChild<QPushButton *>(nome);
}

// What a case that failed half-way left open is closed before the next: the dialogs on screen, then the work
// area (its questions answered "Sim"); the messages recorded so far are dropped.
inline void fecharOQueFicouAberto(const TFrmPrincipalMT8 &janela, NotificadorGravador &notificador)
{
    Aplicacao::fecharJanelasModais();
    QTest::qWait(50);
    notificador.respostas = {Botao::Sim, Botao::Sim};
    if (QMdiSubWindow *f = janela.filhoAtivo())
        f->close();
    QTest::qWait(50);
    notificador.registros.clear();
    notificador.respostas.clear();
}

// Geração › Gera XML with the monthly load of January for entity 0001 into pasta chosen, the list's default
// ticks. nullptr when the form could not be filled so.
inline TFrmAplic2017 *abrirGerador(const TFrmPrincipalMT8 &janela, const QString &pasta)
{
    botaoDaBarra(janela, QStringLiteral("BtnGerar"))->click();
    QMdiSubWindow *area = janela.filhoAtivo();
    auto *gerador = area ? qobject_cast<TFrmAplic2017 *>(area->widget()) : nullptr;
    if (!gerador)
        return nullptr;
    const int mensal = gerador->ComboTIPO->findText(QStringLiteral("CARGA MENSAL"));
    gerador->ComboTIPO->setCurrentIndex(mensal);
    emit gerador->ComboTIPO->activated(mensal); // as the user's choice in the list
    gerador->Cbent->setCurrentIndex(gerador->Cbent->findText(QStringLiteral("0001 - "), Qt::MatchStartsWith));
    gerador->CbMes->setCurrentIndex(gerador->CbMes->findText(QStringLiteral("01 - JANEIRO")));
    if (mensal < 0 || !gerador->Cbent->currentText().startsWith(QLatin1String("0001 - ")) ||
        gerador->CbMes->currentText() != QLatin1String("01 - JANEIRO"))
        return nullptr;
    gerador->EdtLocal->setText(pasta + QLatin1Char('/'));
    return gerador;
}

// Only the items of the generator's list with those texts ticked (a shorter load); false when one is not
// in the list.
inline bool marcarSomente(TFrmAplic2017 &gerador, const QStringList &itens)
{
    if (gerador.CheckBoxXML->isChecked())
        gerador.CheckBoxXML->click();
    int marcados = 0;
    for (int i = 0; i < gerador.CheckXML->count(); ++i)
        if (itens.contains(gerador.CheckXML->item(i)->text())) {
            gerador.CheckXML->item(i)->setCheckState(Qt::Checked);
            ++marcados;
        }
    return marcados == itens.size();
}

// The items of the generator's list that are ticked.
inline QStringList marcados(const TFrmAplic2017 &gerador)
{
    QStringList r;
    for (int i = 0; i < gerador.CheckXML->count(); ++i)
        if (gerador.CheckXML->item(i)->checkState() == Qt::Checked)
            r << gerador.CheckXML->item(i)->text();
    return r;
}

// The texts of the list's items of those files in the monthly load, and the methods of their generators.
inline QStringList itensDosArquivos(const RegistroGeradores &registro, const QStringList &arquivos)
{
    QStringList r;
    for (const ItemListaArquivos &item : registro.listaArquivos(CargaMensal))
        if (arquivos.contains(item.arquivo, Qt::CaseInsensitive))
            r << item.texto;
    return r;
}
inline QStringList metodosDe(const RegistroGeradores &registro, const QStringList &itens)
{
    QStringList r;
    for (const ItemListaArquivos &item : registro.listaArquivos(CargaMensal))
        if (itens.contains(item.texto))
            r << item.metodo;
    return r;
}

// Geração › LRF Cidadão with the first bimester, entity 0001 and every file into pasta. nullptr when the form
// could not be filled so.
inline TFrmLRF2017 *abrirLRF(const TFrmPrincipalMT8 &janela, const QString &pasta)
{
    botaoDaBarra(janela, QStringLiteral("BtnLRFCidadao"))->click();
    QMdiSubWindow *area = janela.filhoAtivo();
    auto *lrf = area ? qobject_cast<TFrmLRF2017 *>(area->widget()) : nullptr;
    if (!lrf)
        return nullptr;
    lrf->cbBimestre->setCurrentIndex(0);
    lrf->EdDiretorio->setText(pasta + QLatin1Char('/'));
    bool entidade = false;
    for (int i = 0; i < lrf->Lista->count(); ++i)
        if (lrf->Lista->item(i)->data(Qt::UserRole).toInt() == 1) {
            lrf->Lista->item(i)->setCheckState(Qt::Checked);
            entidade = true;
        }
    for (QCheckBox *c : std::as_const(lrf->caixas))
        c->setChecked(true);
    return entidade ? lrf : nullptr;
}

} // namespace trabalho_na_tela
