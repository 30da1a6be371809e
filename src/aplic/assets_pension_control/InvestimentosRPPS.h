#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The own pension fund's investments (TCEMT_INVEST and its documents and movements) and its yearly return
// against the policy's target. RPPS_INVESTIMENTO.XML: the investments registered under the load's month
// ("99" in the initial load), with the fund's and the institution's CPF/CNPJ; a rate whose fee flag is "3"
// (no fee) stays empty, and so does a period whose flag is "N". RPPS_INVESTIMENTO_DOCUMENTO.XML: the
// documents dated in the load's month of the exercise (January in the initial load).
// RPPS_INVESTIMENTO_MOVIMENTACAO.XML (monthly load): every movement of the investments registered under
// the month, whatever its date. RPPS_INVESTIMENTO_RENTABTOTAL.XML (initial load): the entity's return of
// the exercise.
void RPPS_INVESTIMENTO(ContextoGeracao &c);
void RPPS_INVESTIMENTO_DOCUMENTO(ContextoGeracao &c);
void RPPS_INVESTIMENTO_MOVIMENTACAO(ContextoGeracao &c);
void RPPS_INVESTIMENTO_RENTABTOTAL(ContextoGeracao &c);

// Declares the layouts of the investment files and binds their generators.
void registrarGeradoresInvestimentosRPPS(TDMAplic2017 &dados, RegistroGeradores &registro);
