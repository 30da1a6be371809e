#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The agreements of the entity (CADCONV) and their amendments (CADCONVADITAMENTO), each named by its
// agreement number and the number of the amendment in force in the period of the load. The monthly load
// lists them all; in the initial load CONVENIO, PARTICIPANTE_CONVENIO and PARTICIPANTE_CONVENIO_CERTIDAO
// select the agreements still in force from earlier years instead.
//
// CONVENIO.XML: the agreements signed in the month and the amendments signed in it, with the spheres'
// shares, dates, object, value, bank account and law; the rows are checked and written whatever the checks
// found;
void CONVENIO(ContextoGeracao &c);
// CONVENIO_PLANILHA_ITEM.XML: never written;
void CONVENIO_PLANILHA_ITEM(ContextoGeracao &c);
// PARTICIPANTE_CONVENIO.XML: the granting and the favoured party of each agreement signed or amended in
// the month, with share and value;
void PARTICIPANTE_CONVENIO(ContextoGeracao &c);
// PARTICIPANTE_CONVENIO_CERTIDAO.XML: every certificate of both parties of each agreement signed in the
// month;
void PARTICIPANTE_CONVENIO_CERTIDAO(ContextoGeracao &c);
// PRESTACAO_CONTAS_CONVENIO.XML: the documents of the accountings rendered in the month on the payments of
// the commitments of an agreement;
void PRESTACAO_CONTAS_CONVENIO(ContextoGeracao &c);
// PUBLICACAO_CONVENIO.XML: the agreements published in the month;
void PUBLICACAO_CONVENIO(ContextoGeracao &c);
// RESCISAO_CONVENIO.XML: the agreements terminated in the month.
void RESCISAO_CONVENIO(ContextoGeracao &c);

// Declares the layouts and binds the generators.
void registrarGeradoresConvenios(TDMAplic2017 &dados, RegistroGeradores &registro);
