-- Um documento diverso já cadastrado (código explícito 1), como o cadastro o deixa.
-- Lido pelos testes (banco modelo) e pela instalação de demonstração do run.sh.

INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, DD_NOMEARQPDF,
                               TIPO, MES, TIPO_PERIODO, NRO_PERIODO)
VALUES (1, '00000000001/2017', '2017', 2, 107, 'DD_201702_00001.pdf', 'CARGA MENSAL', '02', 'Bim', '1');
