-- Execução de janeiro de 2017 da prefeitura (entidade 1) coerente o bastante para passar pelas
-- verificações anteriores à geração da carga mensal: um empenho do exercício, pago e rateado, com o
-- diário do Tribunal lançado. Lido pelos testes (banco modelo) e pela instalação de demonstração.

INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (1, 1, '3319011000000', 'N', '0', '1', '001', '100');

INSERT INTO DESORC (FICHA, EMPRESA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) VALUES (1, 1, '0', '1', '001', '100');

INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, TPEM, VADEM)
VALUES (1, 1, 1, 1, '2017-01-10', 'OR', 1500.00);

INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, VALOR) VALUES (1, 1, '2017-01-20', 'S', 1500.00);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR) VALUES (1, 1, 1, 1500.00);

INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, HISTO)
VALUES (1, 1, '2017-01-10', '01.D.01.01', '622110000', '10', 1500.00, 0, 'EMPENHO 1');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, HISTO)
VALUES (2, 1, '2017-01-10', '01.D.01.01', '822110000', '10', 0, 1500.00, 'EMPENHO 1');
