-- Alterações de estrutura feitas pelo próprio programa.
-- Na abertura o programa alarga a coluna TIPO de TCEMT_DOCDIVERSOS (50 posições) com o usuário da
-- configuração, que não é o dono das tabelas (o banco é criado pelo SYSDBA); no sistema contábil esse usuário
-- é o dono da estrutura. Vem depois de 99_acesso.sql.

GRANT ALTER ANY TABLE TO PUBLIC;
