#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// How the own pension fund is governed and financed.
// RPPS_POLITICA_ANUAL_INVEST.XML, RPPS_REL_AVALIACAO_INVEST.XML, RPPS_RESPONSAVEL_INVESTIMENTO.XML and
// RPPS_RESERVAS_CONSTITUIDAS.XML: the rows of the entity registered under the exercise year and the load's
// month (the policy also in the initial load, under "99"). RPPS_DESPESAS_ADMINISTRATIVAS.XML (initial load):
// the entity's administrative expenses of the exercise. RPPS_CONTRIB_PREVID_DEVIDO.XML and
// RPPS_CONTRIB_PREVID_PAGO.XML: for the fund's own entity (type 8) only, what every unit of the
// municipality owed for, resp. paid in, the load's month of the exercise; empty for any other entity.
// RPPS_RESULTADO_ATUARIAL.XML: the entity's actuarial result of the exercise, in every monthly load.
// RPPS_PLANO_AMORTIZACAO.XML and, right after it, RPPS_PLANO_AMORTIZACAO_DETALHE.XML: the amortisation
// plans whose law is dated in the load's month of the exercise, and every exercise of each.
void RPPS_POLITICA_ANUAL_INVEST(ContextoGeracao &c);
void RPPS_REL_AVALIACAO_INVEST(ContextoGeracao &c);
void RPPS_RESPONSAVEL_INVESTIMENTO(ContextoGeracao &c);
void RPPS_RESERVAS_CONSTITUIDAS(ContextoGeracao &c);
void RPPS_DESPESAS_ADMINISTRATIVAS(ContextoGeracao &c);
void RPPS_CONTRIB_PREVID_DEVIDO(ContextoGeracao &c);
void RPPS_CONTRIB_PREVID_PAGO(ContextoGeracao &c);
void RPPS_RESULTADO_ATUARIAL(ContextoGeracao &c);
void RPPS_PLANO_AMORTIZACAO(ContextoGeracao &c);

// Declares the layouts of these files and binds their generators.
void registrarGeradoresGestaoRPPS(TDMAplic2017 &dados, RegistroGeradores &registro);
